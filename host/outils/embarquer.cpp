// Build-time tool: turns a page folder into a C++ source holding its files gzip-compressed and
// the Content-Security-Policy that allows exactly its scripts (SHA-256 of each .js file).
//   embarquer <page folder> <output .cpp>
// Fails (non-zero, message on stderr) when the folder has no index.html or cannot be read.
#include <gio/gio.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace {

// One page file. `chemin` is its URL path with a leading slash, `contenu` holds the raw bytes and
// `gzip` the compressed bytes written into the output.
struct Fichier {
  std::string chemin;  // "/index.html", "/assets/…"
  std::string type;
  std::string contenu;
  std::string gzip;
};

// Chosen by suffix, first match wins, and the match is case-sensitive. "assets/app.js" gives
// text/javascript, while ".PNG" falls to application/octet-stream.
std::string type_de(std::string_view chemin) {
  const struct {
    std::string_view extension;
    std::string_view type;
  } types[] = {
      {".html", "text/html"},       {".css", "text/css"},   {".js", "text/javascript"},
      {".mjs", "text/javascript"},  {".wasm", "application/wasm"},
      {".png", "image/png"},        {".svg", "image/svg+xml"}, {".json", "application/json"},
  };
  for (const auto& t : types) {
    if (chemin.ends_with(t.extension)) return std::string(t.type);
  }
  return "application/octet-stream";
}

// `relatif` has no leading slash: "assets/a.css" is stored as "/assets/a.css". `gzip` is left
// empty here and filled in by main.
bool ajouter(const std::string& racine, const std::string& relatif, std::vector<Fichier>& sortie) {
  const std::string complet = racine + "/" + relatif;
  gchar* octets = nullptr;
  gsize taille = 0;
  GError* e = nullptr;
  if (!g_file_get_contents(complet.c_str(), &octets, &taille, &e)) {
    std::fprintf(stderr, "embarquer: %s\n", e->message);
    g_error_free(e);
    return false;
  }
  sortie.push_back({"/" + relatif, type_de(relatif), std::string(octets, taille), {}});
  g_free(octets);
  return true;
}

// Adds every file under `relatif`, a folder of `racine`.
bool lister(const std::string& racine, const std::string& relatif, std::vector<Fichier>& sortie) {
  const std::string dossier = racine + "/" + relatif;
  GError* e = nullptr;
  GDir* d = g_dir_open(dossier.c_str(), 0, &e);
  if (d == nullptr) {
    std::fprintf(stderr, "embarquer: %s\n", e->message);
    g_error_free(e);
    return false;
  }
  bool ok = true;
  while (const char* nom = g_dir_read_name(d)) {
    const std::string rel = relatif + "/" + nom;
    const std::string complet = racine + "/" + rel;
    // `&& ok` comes after the call, so one failure does not stop the listing. Every bad entry gets
    // reported, and the result is false if any failed.
    ok = (g_file_test(complet.c_str(), G_FILE_TEST_IS_DIR) ? lister(racine, rel, sortie)
                                                           : ajouter(racine, rel, sortie)) &&
         ok;
  }
  g_dir_close(d);
  return ok;
}

std::string compresser(const std::string& octets) {
  GZlibCompressor* c = g_zlib_compressor_new(G_ZLIB_COMPRESSOR_FORMAT_GZIP, 9);
  // One call into a buffer of the input size plus 10% plus 1024 bytes: a 10000-byte file gets
  // 12024 bytes. If the output does not fit, the result is not FINISHED and the tool fails.
  std::string sortie(octets.size() + octets.size() / 10 + 1024, '\0');
  gsize lus = 0;
  gsize ecrits = 0;
  GError* e = nullptr;
  const GConverterResult r = g_converter_convert(
      G_CONVERTER(c), octets.data(), octets.size(), sortie.data(), sortie.size(),
      G_CONVERTER_INPUT_AT_END, &lus, &ecrits, &e);
  g_object_unref(c);
  // An empty string signals failure to main; real gzip output is never empty because of its
  // header.
  if (r != G_CONVERTER_FINISHED) {
    std::fprintf(stderr, "embarquer: compression impossible: %s\n", e != nullptr ? e->message : "");
    if (e != nullptr) g_error_free(e);
    return {};
  }
  sortie.resize(ecrits);
  return sortie;
}

std::string empreinte_base64(const std::string& octets) {
  GChecksum* s = g_checksum_new(G_CHECKSUM_SHA256);
  g_checksum_update(s, reinterpret_cast<const guchar*>(octets.data()),
                    static_cast<gssize>(octets.size()));
  // SHA-256 gives 32 bytes, which base64 turns into the 44 characters a CSP 'sha256-…' source
  // takes.
  guint8 condense[32];
  gsize n = sizeof condense;
  g_checksum_get_digest(s, condense, &n);
  g_checksum_free(s);
  gchar* b64 = g_base64_encode(condense, n);
  std::string r(b64);
  g_free(b64);
  return r;
}

// A C++ string literal holding any bytes: printable ASCII as is, the rest in octal escapes.
void ecrire_litteral(std::FILE* f, const std::string& octets) {
  std::fputc('"', f);
  std::size_t colonne = 0;
  for (const char c : octets) {
    const auto u = static_cast<unsigned char>(c);
    // A quote or backslash would break the literal, and '?' is escaped so no trigraph can form.
    // Escapes always use three octal digits, so a following digit cannot join them: byte 1
    // followed by '7' gives \0017.
    if (u >= 0x20 && u < 0x7f && c != '"' && c != '\\' && c != '?') {
      std::fputc(c, f);
      colonne += 1;
    } else {
      std::fprintf(f, "\\%03o", u);
      colonne += 4;
    }
    // Splits the literal about every 120 columns; the compiler joins adjacent literals.
    if (colonne >= 120) {
      std::fputs("\"\n\"", f);
      colonne = 0;
    }
  }
  std::fputc('"', f);
}

// Only quotes and backslashes are escaped, for the paths and the policy placed in the generated
// C++ strings.
std::string echapper(std::string_view texte) {
  std::string r;
  for (const char c : texte) {
    if (c == '"' || c == '\\') r += '\\';
    r += c;
  }
  return r;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: embarquer <dossier de la page> <source C++ produite>\n");
    return 2;
  }
  const std::string racine = argv[1];
  // The page is index.html and everything under assets/; whatever else the folder holds
  // (the build's notes, for instance) is not served.
  std::vector<Fichier> fichiers;
  const std::string index = racine + "/index.html";
  if (!g_file_test(index.c_str(), G_FILE_TEST_IS_REGULAR)) {
    std::fprintf(stderr, "embarquer: %s ne contient pas index.html\n", racine.c_str());
    return 1;
  }
  if (!ajouter(racine, "index.html", fichiers)) return 1;
  const std::string assets = racine + "/assets";
  if (g_file_test(assets.c_str(), G_FILE_TEST_IS_DIR) && !lister(racine, "assets", fichiers)) {
    return 1;
  }
  // Sorted so the generated source does not depend on the order the directory lists its entries.
  std::sort(fichiers.begin(), fichiers.end(),
            [](const Fichier& a, const Fichier& b) { return a.chemin < b.chemin; });

  // The base policy; the hash of each script is appended in the loop below.
  std::string politique =
      "default-src 'self'; style-src 'self' 'unsafe-inline'; script-src 'self' "
      "'wasm-unsafe-eval'";
  for (Fichier& x : fichiers) {
    x.gzip = compresser(x.contenu);
    if (x.gzip.empty()) return 1;
    // The hash is computed over the uncompressed bytes.
    if (x.type == "text/javascript") politique += " 'sha256-" + empreinte_base64(x.contenu) + "'";
  }

  const std::string sortie = argv[2];
  // Written to ".tmp" and then renamed, so a failed run never leaves a partial file under the
  // final name.
  const std::string provisoire = sortie + ".tmp";
  std::FILE* f = std::fopen(provisoire.c_str(), "w");
  if (f == nullptr) {
    std::fprintf(stderr, "embarquer: impossible d'écrire %s\n", provisoire.c_str());
    return 1;
  }
  std::fprintf(f, "// Generated at build time by host/outils/embarquer from the page folder.\n");
  std::fprintf(f, "#include \"page_embarquee.h\"\n\nnamespace vidu::hote {\nnamespace {\n\n");
  for (std::size_t i = 0; i < fichiers.size(); ++i) {
    std::fprintf(f, "// %s (%zu bytes, %zu compressed)\nconstexpr char DONNEES_%zu[] =\n",
                 fichiers[i].chemin.c_str(), fichiers[i].contenu.size(), fichiers[i].gzip.size(),
                 i);
    ecrire_litteral(f, fichiers[i].gzip);
    std::fprintf(f, ";\n\n");
  }
  std::fprintf(f, "constexpr FichierEmbarque FICHIERS[] = {\n");
  for (std::size_t i = 0; i < fichiers.size(); ++i) {
    // `sizeof - 1` drops the literal's terminating NUL, leaving the gzip size. The last field is
    // the uncompressed size.
    std::fprintf(f, "    {\"%s\", \"%s\", {DONNEES_%zu, sizeof DONNEES_%zu - 1}, %zu},\n",
                 echapper(fichiers[i].chemin).c_str(), fichiers[i].type.c_str(), i, i,
                 fichiers[i].contenu.size());
  }
  std::fprintf(f, "};\n\nconstexpr PageEmbarquee PAGE = {FICHIERS, \"%s\"};\n\n",
               echapper(politique).c_str());
  std::fprintf(f, "}  // namespace\n\nconst PageEmbarquee& page_embarquee() { return PAGE; }\n\n");
  std::fprintf(f, "}  // namespace vidu::hote\n");
  // fclose is checked too, because buffered write errors can surface only there.
  if (std::fclose(f) != 0 || std::rename(provisoire.c_str(), sortie.c_str()) != 0) {
    std::fprintf(stderr, "embarquer: impossible d'écrire %s\n", sortie.c_str());
    return 1;
  }
  return 0;
}
