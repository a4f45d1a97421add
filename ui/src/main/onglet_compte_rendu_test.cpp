// The report tab: what it draws from the case file and the results, its domain fields, and the
// document its exports are made of.
#include "main/onglet_compte_rendu.h"

#include <gtest/gtest.h>

#include <variant>

#include "calculs/synthese.h"
#include "dossier/ecriture.h"
#include "dossier/lecture.h"
#include "essai/session.h"

namespace vidu::app {
using namespace essai;
namespace {

using vocabulaire::Indice;
using vocabulaire::Subtest;

// A whole case file typed through the views, with norms: every index computed.
void remplir(Session& s) {
  // The norms come first: without them no index is computed from the scores typed next.
  s.importer(NORMES);
  s.onglet("1. Identité & contexte");
  // Fields are found by their displayed label, so these texts must match the identity tab's labels
  // exactly.
  const std::pair<const char*, const char*> champs[] = {
      {"En-tête du service", "CMP Les Tilleuls\nConsultation enfants"},
      {"Nom", "Martin"},
      {"Prénom", "Lina"},
      {"Date de naissance", "2015-03-14"},
      {"Date de l'intervention", "2024-11-05"},
      {"Classe", "CM1"},
      {"Examinateur", "J. Durand"},
      {"Fonction", "Psychologue"},
      {"Anamnèse", "Première ligne.\nSeconde ligne."},
      {"Conclusion", "Profil homogène."},
  };
  // Each field is typed on the identity tab, the tab open at that moment.
  for (const auto& [libelle, valeur] : champs) s.saisir(libelle, valeur);
  s.onglet("2. Notes");
  // Every subtest gets the same raw score, typed straight into its field through the DOM.
  for (const auto& info : vocabulaire::SUBTESTS) s.dom.saisir(s.brute(info.subtest), "12");
  // Ends on the report tab, so callers inspect its card.
  s.onglet("4. Compte-rendu");
}

// The text of every heading under `n`, in document order.
void titres_sous(const Session& s, Poignee n, std::vector<std::string>& t) {
  // Walks the tree depth first. Headings h1 to h6 are recorded, and their own children are not
  // searched.
  for (Poignee e : s.dom.enfants(n)) {
    const std::string b = s.dom.balise(e);
    // The tag must be exactly two characters, "h" then a digit from 1 to 6. That rules out tags
    // such as "hr" or "header".
    if (b.size() == 2 && b[0] == 'h' && b[1] >= '1' && b[1] <= '6')
      t.push_back(s.texte(e));
    else
      titres_sous(s, e, t);
  }
}

std::vector<std::string> titres(const Session& s) {
  std::vector<std::string> t;
  // Only the card's content counts, not the page's own headings outside it.
  titres_sous(s, s.carte(), t);
  return t;
}

TEST(CompteRendu, LeRapportDessineCeQueLeDocumentExporte) {
  PlateformeMemoire stockage;
  Session s(stockage);
  remplir(s);
  // Two lines, so the document test below can check that each line becomes its own paragraph.
  s.saisir("Analyse — Compréhension Verbale", "Bon niveau lexical.\nÀ suivre.");

  // The five domain headings follow the order of the primary indices.
  EXPECT_EQ(titres(s), (std::vector<std::string>{
                           "Compte-rendu du bilan psychométrique", "Anamnèse", "Résultats",
                           "Notes aux subtests", "Indices primaires", "QIT",
                           "Analyses complémentaires", "Analyse par domaine cognitif",
                           "ICV — Compréhension Verbale", "IVS — Visuo-Spatial",
                           "IRF — Raisonnement Fluide", "IMT — Mémoire de Travail",
                           "IVT — Vitesse de Traitement", "Conclusion"}));
  // This is the card's whole text, print-only blocks included, so dates appear in their printed
  // day/month/year form and the age is computed from the two typed dates.
  const std::string carte = s.texte(s.carte());
  for (const char* attendu : {"CMP Les Tilleuls", "Consultation enfants", "Nom : Martin",
                              "Date de naissance : 14/03/2015", "Âge chronologique : 9 ans 7 mois",
                              "Date de l'intervention : 05/11/2024", "Fonction : Psychologue",
                              "Fait le 16/12/2026"}) {
    EXPECT_NE(carte.find(attendu), std::string::npos) << attendu;
  }
  // The summaries are the core's, from the results the other tabs show.
  const auto syntheses = s.dom.par_classe("synthese", s.carte());
  // There is one summary per primary index, in the order of INDICES_PRIMAIRES, and each is
  // compared with the core's own computation.
  ASSERT_EQ(syntheses.size(), 5u);
  for (std::size_t i = 0; i < 5; ++i)
    EXPECT_EQ(s.texte(syntheses[i]),
              calculs::synthese_domaine(vocabulaire::INDICES_PRIMAIRES[i], s.etat().derives.resultats,
                                        s.etat().derives.notesRetenues));
  // The first summary names a composite score, which shows the typed scores did produce a result.
  EXPECT_NE(s.texte(syntheses[0]).find("note composite"), std::string::npos);

  // The document holds the same headings, and each domain's text after its summary.
  const document::Document doc =
      document_compte_rendu(rediger_compte_rendu(s.etat().dossier, s.etat().derives, "2026-12-16"),
                            s.etat().dossier.compteRendu);
  // Gathers the document's headings in order and remembers where the ICV heading sits.
  std::vector<std::string> titres_doc;
  std::size_t apres_icv = 0;
  for (std::size_t i = 0; i < doc.blocs.size(); ++i)
    if (const auto* t = std::get_if<document::Titre>(&doc.blocs[i])) {
      titres_doc.push_back(t->texte);
      // If no ICV heading were found, `apres_icv` would stay 0 and the checks below would look
      // near the start.
      if (t->texte == "ICV — Compréhension Verbale") apres_icv = i;
    }
  EXPECT_EQ(titres_doc, titres(s));
  // At +1 comes the domain's summary. The typed text starts at +2, one paragraph per line, and
  // at() throws if the document is too short.
  EXPECT_EQ(doc.blocs.at(apres_icv + 2), document::Bloc(document::paragraphe("Bon niveau lexical.")));
  EXPECT_EQ(doc.blocs.at(apres_icv + 3), document::Bloc(document::paragraphe("À suivre.")));
  // The page header is nom, then prénom, a middle dot, then the labelled intervention date.
  EXPECT_EQ(doc.enTetePage, "Martin Lina · Date de l'intervention : 05/11/2024");
}

TEST(CompteRendu, LesTextesDesDomainesSontGardesEtRevenusAuRedemarrage) {
  PlateformeMemoire stockage;
  {
    Session s(stockage);
    s.onglet("4. Compte-rendu");
    Poignee champ = s.champ("Analyse — Mémoire de Travail");
    // The label's id is built from the index code, here IMT.
    EXPECT_EQ(s.dom.attribut(champ, "aria-labelledby"), "libelle-domaine-IMT");
    // The text mixes French guillemets, an emoji and a right-to-left script, checking that it
    // survives storage unchanged.
    s.taper(champ, "Empan « court » 😀 שלום");
    // Each keystroke is already persisted, so the stored file is read while the session is still
    // alive.
    const auto lu = dossier::lire_dossier(stockage.contenu.at("vidu-v.dossier"));
    ASSERT_TRUE(lu);
    // Index 3 is IMT, the fourth primary index after ICV, IVS and IRF.
    EXPECT_EQ(lu->dossier.compteRendu[3], "Empan « court » 😀 שלום");
  }
  Session apres(stockage);
  apres.onglet("4. Compte-rendu");
  EXPECT_EQ(apres.dom.propriete(apres.champ("Analyse — Mémoire de Travail"), "value"),
            "Empan « court » 😀 שלום");
}

// The file name takes the intervention date, not the export day.
TEST(CompteRendu, ChaqueExportProposeSonFichierNommeDApresLEnfant) {
  PlateformeMemoire stockage;
  Session s(stockage);
  remplir(s);
  // Setting the platform's day before exporting moves the « Fait le » signature to that day.
  stockage.aujourdhui = "2026-12-18";
  // The docx export is clicked first, so fichiers[0] is the docx and fichiers[1] the odt.
  s.cliquer("Exporter (.docx)");
  s.cliquer("Exporter (.odt)");
  ASSERT_EQ(stockage.fichiers.size(), 2u);
  // The pattern is "Compte-rendu", then nom, prénom and the intervention date, then the extension.
  EXPECT_EQ(stockage.fichiers[0].nom, "Compte-rendu Martin Lina 2024-11-05.docx");
  EXPECT_EQ(stockage.fichiers[0].type,
            "application/vnd.openxmlformats-officedocument.wordprocessingml.document");
  EXPECT_EQ(stockage.fichiers[1].nom, "Compte-rendu Martin Lina 2024-11-05.odt");
  EXPECT_EQ(stockage.fichiers[1].type, "application/vnd.oasis.opendocument.text");
  // Signed on the day of the export.
  EXPECT_NE(s.texte(s.carte()).find("Fait le 18/12/2026"), std::string::npos);
}

// Texts a user may type or paste, in every identity field and every domain field: the tab draws
// each whole, the case file keeps it, and the report's document holds it as typed.
TEST(CompteRendu, TextesDifficilesDansChaqueChamp) {
  // Built by repeating an ASCII line until at least 100000 bytes.
  std::string cent_mille;
  // 100 000 characters, accented letters included.
  while (cent_mille.size() < 100000) cent_mille += "Une ligne assez longue de l'anamnese, e a c.\n";
  // The cut falls inside ASCII text, so no UTF-8 sequence is split. 99990 ASCII characters plus
  // ten accented letters make 100000 characters, or 100010 bytes.
  cent_mille.resize(99990);
  cent_mille += "éàçèùâêîôû";
  const struct {
    const char* cas;
    std::string texte;
  } cas[] = {
      {"100 000 caractères", cent_mille},
      {"spéciaux XML", "<b>gras</b> & \"cité\" 'simple' ]]> &amp;"},
      {"contrôles", std::string("a\x01" "b\x08" "c\td\x1f" "\x7f" "e\r\nf")},
      {"émoji", "😀 🧠 👩‍👧 ✓"},
      {"droite à gauche", "שלום עולם — مرحبا بالعالم"},
  };
  // Each case gets fresh storage and a fresh session, so no earlier case leaks into it.
  for (const auto& c : cas) {
    SCOPED_TRACE(c.cas);
    dossier::Dossier d;
    // Every patient field gets the difficult text first.
    for (const auto& champ : dossier::CHAMPS_PATIENT) d.patient.*champ.membre = c.texte;
    // The dates and sex are then replaced with usable values, so an age is computed and the report
    // is drafted as usual.
    d.patient.dateNaissance = "2015-03-14";
    d.patient.dateTest = "2024-11-05";
    d.patient.sexe = "F";
    for (std::string& t : d.compteRendu) t = c.texte;
    PlateformeMemoire stockage;
    // The case file is written straight into storage under the dossier key before the session
    // starts, so the session loads it at start-up.
    stockage.contenu[std::string(CLE_DOSSIER)] = dossier::ecrire_dossier(d);
    {
      // On a failed read the message shows the JSON error's description, or a generic text for any
      // other refusal.
      const auto lu = dossier::lire_dossier(stockage.contenu[std::string(CLE_DOSSIER)]);
      ASSERT_TRUE(lu) << (std::holds_alternative<JsonInvalide>(lu.erreur())
                              ? std::get<JsonInvalide>(lu.erreur()).description
                              : std::string("autre refus"));
      ASSERT_TRUE(lu->dossier == d);
    }
    Session s(stockage);
    // The loaded case file must equal the written one member for member.
    ASSERT_TRUE(s.etat().dossier == d);
    s.onglet("4. Compte-rendu");
    for (vocabulaire::Indice indice : vocabulaire::INDICES_PRIMAIRES)
      EXPECT_EQ(s.dom.propriete(s.champ(nom_champ_domaine(indice)), "value"), c.texte);
    // The identity's texts and the domains' texts for paper, each line whole.
    const std::string carte = s.texte(s.carte());
    // Each line of the text must appear somewhere in the card's text. The failure message shows at
    // most the line's first 40 bytes.
    for (const std::string& ligne : paragraphes(c.texte))
      EXPECT_NE(carte.find(ligne), std::string::npos) << ligne.substr(0, 40);

    const document::Document doc = document_compte_rendu(
        rediger_compte_rendu(s.etat().dossier, s.etat().derives, "2026-12-16"),
        s.etat().dossier.compteRendu);
    std::size_t paragraphes_du_texte = 0;
    const std::vector<std::string> lignes = paragraphes(c.texte);
    // Counts single-segment paragraphs whose text is the first line of the difficult text.
    for (const document::Bloc& b : doc.blocs)
      if (const auto* p = std::get_if<document::Paragraphe>(&b))
        if (p->segments.size() == 1 && p->segments[0].texte == lignes.front()) ++paragraphes_du_texte;
    // The letterhead, the four context texts and the five domains.
    EXPECT_GE(paragraphes_du_texte, 9u);
  }
}

TEST(CompteRendu, NomDeFichier) {
  const struct {
    const char* nom;
    const char* prenom;
    const char* date;
    const char* attendu;
  } cas[] = {
      {"Martin", "Lina", "2024-11-05", "Compte-rendu Martin Lina 2024-11-05.odt"},
      {"", " Lina ", "", "Compte-rendu Lina.odt"},
      {"", "", "", "Compte-rendu.odt"},
      {"O'Neil/Dupont", "Zoé", "05/11/2024", "Compte-rendu O'Neil-Dupont Zoé 05-11-2024.odt"},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.attendu);
    dossier::PatientBrut p;
    p.nom = c.nom;
    p.prenom = c.prenom;
    p.dateTest = c.date;
    // The extension is passed with its dot and appended as given.
    EXPECT_EQ(nom_fichier_compte_rendu(p, ".odt"), c.attendu);
  }
}

TEST(CompteRendu, ParagraphesUnParLigne) {
  // An empty text gives no paragraph at all, not one empty paragraph.
  EXPECT_EQ(paragraphes(""), std::vector<std::string>{});
  EXPECT_EQ(paragraphes("a"), std::vector<std::string>{"a"});
  // Splits on "\n" and drops a "\r" just before it. Empty lines are kept, including the empty one
  // after a final newline: five paragraphs here.
  EXPECT_EQ(paragraphes("a\n\nb\r\nc\n"), (std::vector<std::string>{"a", "", "b", "c", ""}));
}

}  // namespace
}  // namespace vidu::app
