// Reading files that other programs write, and refusing hostile ones.
#include <gtest/gtest.h>

#include "classeur/archive.h"
#include "classeur/classeur.h"

namespace vidu::outil {
namespace {

const std::string ESPACES_ODF =
    R"(xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0" )"
    R"(xmlns:style="urn:oasis:names:tc:opendocument:xmlns:style:1.0" )"
    R"(xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0" )"
    R"(xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0")";

// The Resultat of ecrire_archive is dereferenced directly, so every helper built on zip assumes
// that writing the archive succeeds.
std::string zip(std::vector<ElementArchive> elements) { return *ecrire_archive(elements); }

// An .ods file whose content.xml holds `tables` after the automatic styles `styles`.
std::string ods(const std::string& tables, const std::string& styles = "") {
  // mimetype is the first element and is stored uncompressed, as an OpenDocument package keeps it.
  // content.xml leaves compresse at its default. No META-INF/manifest.xml is written, so lire_ods
  // finds no encryption declaration and goes on to content.xml.
  return zip({{.nom = "mimetype",
               .contenu = "application/vnd.oasis.opendocument.spreadsheet",
               .compresse = false},
              {.nom = "content.xml",
               .contenu = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><office:document-content " +
                          ESPACES_ODF + "><office:automatic-styles>" + styles +
                          "</office:automatic-styles><office:body><office:spreadsheet>" + tables +
                          "</office:spreadsheet></office:body></office:document-content>"}});
}

// Only a name and the rows' raw markup go in; the name is pasted unescaped, so names given here
// must hold no quote or ampersand.
std::string table(const std::string& nom, const std::string& lignes) {
  return "<table:table table:name=\"" + nom + "\">" + lignes + "</table:table>";
}

// An .xlsx file of one sheet holding `lignes`, with shared strings `chaines` (<si> elements),
// `autres` after the sheet's data, the cell formats `styles` (a styles part's content) and the
// workbook's properties `proprietes` (attributes of <workbookPr>).
std::string xlsx(const std::string& lignes, const std::string& chaines = "",
                 const std::string& autres = "", const std::string& styles = "",
                 const std::string& proprietes = "") {
  // This is the SpreadsheetML default namespace, put on each part's root so the reader matches its
  // element names.
  const std::string ns = R"(xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main")";
  // This is the prefix of the relationship types. Without its final slash it also serves as the r:
  // namespace of workbook.xml, hence the substr there.
  const std::string rel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";
  // These parts form the chain a reader follows: _rels/.rels names xl/workbook.xml, and its
  // relationships name the sheet by an absolute target (/xl/worksheets/f1.xml) but the shared
  // strings and styles relative to xl/. Every part is written even when chaines or styles is
  // empty, giving an empty sst or styleSheet. The one sheet is « Données », bound to rId1.
  return zip({
      {.nom = "_rels/.rels",
       .contenu = "<Relationships><Relationship Id=\"rId1\" Type=\"" + rel +
                  "officeDocument\" Target=\"xl/workbook.xml\"/></Relationships>"},
      {.nom = "xl/workbook.xml",
       .contenu =
           "<workbook " + ns + " xmlns:r=\"" + rel.substr(0, rel.size() - 1) +
           "\"><workbookPr " + proprietes +
           "/><sheets><sheet name=\"Données\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>"},
      {.nom = "xl/_rels/workbook.xml.rels",
       .contenu =
           "<Relationships><Relationship Id=\"rId1\" Type=\"" + rel +
           "worksheet\" Target=\"/xl/worksheets/f1.xml\"/><Relationship Id=\"rId2\" Type=\"" + rel +
           "sharedStrings\" Target=\"sharedStrings.xml\"/><Relationship Id=\"rId3\" Type=\"" +
           rel + "styles\" Target=\"styles.xml\"/></Relationships>"},
      {.nom = "xl/sharedStrings.xml", .contenu = "<sst " + ns + ">" + chaines + "</sst>"},
      {.nom = "xl/styles.xml", .contenu = "<styleSheet " + ns + ">" + styles + "</styleSheet>"},
      {.nom = "xl/worksheets/f1.xml",
       .contenu =
           "<worksheet " + ns + "><sheetData>" + lignes + "</sheetData>" + autres + "</worksheet>"},
  });
}

// These are shorthands for expected cells: t is a text, n is a number whose texte holds its
// digits, and d is a date whose texte is what it shows and valeur its stored value.
Cellule t(std::string texte) { return {.texte = std::move(texte)}; }
Cellule n(std::string texte) { return {.texte = std::move(texte), .sorte = Sorte::Nombre}; }
Cellule d(std::string texte, std::string valeur) {
  return {.texte = std::move(texte), .sorte = Sorte::Date, .valeur = std::move(valeur)};
}

TEST(LectureOds, CommeLibreOfficeLEcrit) {
  // ta1 shows its sheet and ta2 hides it through table:display="false"; only style:family="table"
  // styles are looked at.
  const std::string styles =
      R"(<style:style style:name="ta1" style:family="table"><style:table-properties table:display="true"/></style:style>)"
      R"(<style:style style:name="ta2" style:family="table"><style:table-properties table:display="false"/></style:style>)";
  // The table:table-column element is neither a row nor a row group, so it is skipped. The header
  // rows and the row group are entered, and their rows read in order. The last row repeats 1048570
  // empty rows of 1024 empty cells: it holds no text, so it only advances the row count and stores
  // nothing. Its lines land past the row bound, yet it raises no error and adds no rows to the
  // expected sheet.
  const std::string feuille1 =
      R"(<table:table table:name="A1 6.0-6.3" table:style-name="ta1">)"
      R"(<table:table-column table:number-columns-repeated="1024"/>)"
      R"(<table:table-header-rows><table:table-row>)"
      R"(<table:table-cell office:value-type="string"><text:p>Note</text:p></table:table-cell>)"
      R"(<table:table-cell table:number-columns-repeated="2" office:value-type="string"><text:p>—</text:p></table:table-cell>)"
      R"(</table:table-row></table:table-header-rows>)"
      R"(<table:table-row table:number-rows-repeated="2"><table:table-cell table:formula="of:=1+1" office:value-type="float" office:value="2"><text:p>2</text:p></table:table-cell></table:table-row>)"
      R"(<table:table-row-group><table:table-row>)"
      R"(<table:table-cell table:number-columns-spanned="2" office:value-type="string"><text:p>fusion</text:p></table:table-cell>)"
      R"(<table:covered-table-cell office:value-type="string"><text:p>caché</text:p></table:covered-table-cell>)"
      R"(<table:table-cell office:value-type="percentage" office:value="0.5"><text:p>50 %</text:p></table:table-cell>)"
      R"(<table:table-cell office:value-type="float" office:value="12.50"/>)"
      R"(</table:table-row></table:table-row-group>)"
      R"(<table:table-row><table:table-cell office:value-type="string">)"
      R"(<office:annotation><text:p>remarque</text:p></office:annotation>)"
      R"(<text:p><text:s/>a<text:span text:style-name="T1"> b </text:span><text:s text:c="2"/>c<text:line-break/>d<text:tab/>e </text:p>)"
      R"(<text:p>f</text:p></table:table-cell></table:table-row>)"
      R"(<table:table-row table:number-rows-repeated="1048570"><table:table-cell table:number-columns-repeated="1024"/></table:table-row>)"
      R"(</table:table>)";
  // Two empty cells come before x, so x lands in the third column and the two before it read back
  // as empty cells.
  const std::string feuille2 =
      R"(<table:table table:name="Édition" table:style-name="ta2"><table:table-row>)"
      R"(<table:table-cell table:number-columns-repeated="2"/><table:table-cell office:value-type="string"><text:p>x</text:p></table:table-cell>)"
      R"(</table:table-row></table:table>)";
  // The format comes from the caller, not from the file.
  const auto lu = lire_classeur(ods(feuille1 + feuille2, styles), Format::Ods);
  ASSERT_TRUE(lu.ok()) << lu.erreur().message;
  ASSERT_EQ(lu->feuilles.size(), 2u);
  const Feuille& a1 = lu->feuilles[0];
  EXPECT_EQ(a1.nom, "A1 6.0-6.3");
  EXPECT_FALSE(a1.masquee);
  // The rows are traced as follows. Row 0 holds « — » repeated twice. The repeated formula row
  // gives rows 1 and 2, each its stored value 2. In row 3, the spanned cell takes one column, and
  // the covered cell is not read, so its « caché » is dropped and it stays empty. Still in row 3,
  // 0.5 comes from its value, not its « 50 % », and 12.50 without a paragraph becomes its shortest
  // digits, 12.5. Row 4 skips the annotation: <text:s/> gives the leading space, the span's spaces
  // fold to one each side, text:c="2" adds two, and paragraphs join with \n.
  const std::vector<std::vector<Cellule>> attendu = {
      {t("Note"), t("—"), t("—")}, {n("2")}, {n("2")}, {t("fusion"), {}, n("0.5"), n("12.5")},
      {t(" a b   c\nd\te \nf")},
  };
  EXPECT_EQ(a1.lignes, attendu);
  const Feuille& edition = lu->feuilles[1];
  EXPECT_EQ(edition.nom, "Édition");
  EXPECT_TRUE(edition.masquee);
  // A hidden sheet is still read in full.
  EXPECT_EQ(edition.lignes, (std::vector<std::vector<Cellule>>{{{}, {}, t("x")}}));
}

TEST(LectureXlsx, ChainesPartageesFormulesEtPositionsSautees) {
  // Index 0 is « simple ». Index 1 joins its runs into « riche », keeping the space marked
  // xml:space="preserve" and ignoring the rPh phonetic text. Index 2, « 12-14 », stays a text,
  // even though it looks like a date.
  const std::string chaines =
      R"(<si><t>simple</t></si>)"
      R"(<si><r><t>ri</t></r><r><rPr><b/></rPr><t xml:space="preserve">che </t></r><rPh sb="0" eb="1"><t>ignoré</t></rPh></si>)"
      R"(<si><t>12-14</t></si>)";
  // B2's neighbour has no r, so it takes the next column, C2. E2 keeps its cached value, not its
  // formula, printed in shortest digits: 0.33333333333333331 becomes 0.3333333333333333. The row
  // without r follows row 2 and becomes row 3. There, t="str" keeps its cached « xy », t="b" with
  // 1 reads « VRAI », t="e" keeps the error text, 1E-3 reads 0.001, and G3, styled but without a
  // value, stores nothing.
  const std::string lignes =
      R"(<row r="2"><c r="B2" t="s"><v>1</v></c><c t="s"><v>2</v></c><c r="E2"><f>1/3</f><v>0.33333333333333331</v></c></row>)"
      R"(<row><c r="A3" t="inlineStr"><is><t>en ligne</t></is></c><c r="C3" t="str"><f>"x"&amp;"y"</f><v>xy</v></c>)"
      R"(<c r="D3" t="b"><v>1</v></c><c r="E3" t="e"><v>#DIV/0!</v></c><c r="F3"><v>1E-3</v></c><c r="G3" s="1"/></row>)"
      R"(<row r="5"><c r="A5" t="s"><v>0</v></c><c r="B5" t="s"><v>0</v></c></row>)";
  // The merge A5:B5 empties B5, although B5 points to the same string as A5.
  const auto lu = lire_classeur(
      xlsx(lignes, chaines, R"(<mergeCells count="1"><mergeCell ref="A5:B5"/></mergeCells>)"),
      Format::Xlsx);
  ASSERT_TRUE(lu.ok()) << lu.erreur().message;
  ASSERT_EQ(lu->feuilles.size(), 1u);
  EXPECT_EQ(lu->feuilles[0].nom, "Données");
  // Rows 1 and 4 have no <row>, so they come back empty. Row 5 keeps B5 as an empty cell rather
  // than ending after A5.
  const std::vector<std::vector<Cellule>> attendu = {
      {},
      {{}, t("riche "), t("12-14"), {}, n("0.3333333333333333")},
      {t("en ligne"), {}, t("xy"), t("VRAI"), t("#DIV/0!"), n("0.001")},
      {},
      {t("simple"), {}},
  };
  EXPECT_EQ(lu->feuilles[0].lignes, attendu);
}

// A number is read as a date where its format shows one (built-in or the file's own), by its
// stored value where its format rounds it, and an empty <v/> as an empty cell.
TEST(LectureXlsx, DatesEtNombresSelonLeurFormat) {
  // Each cell's s is an index into cellXfs: s="1" selects numFmtId 14, s="3" selects the file's
  // own 164, s="9" selects 168. Ids 14, 16, 20 and 1 are built in, while 164 to 168 are defined in
  // the numFmts list above. The count attributes are not what the expected results depend on.
  const std::string styles =
      R"(<numFmts count="3"><numFmt numFmtId="164" formatCode="dd/mm"/>)"
      R"(<numFmt numFmtId="165" formatCode="[$-40C]d\ mmmm\ yyyy;@"/>)"
      R"(<numFmt numFmtId="166" formatCode="&quot;h&quot;\ 0"/>)"
      R"(<numFmt numFmtId="167" formatCode="General"/><numFmt numFmtId="168" formatCode="0.00E+00"/>)"
      R"(</numFmts>)"
      R"(<cellXfs count="8"><xf numFmtId="0"/><xf numFmtId="14"/><xf numFmtId="16"/>)"
      R"(<xf numFmtId="164"/><xf numFmtId="165"/><xf numFmtId="20"/><xf numFmtId="1"/>)"
      R"(<xf numFmtId="166"/><xf numFmtId="167"/><xf numFmtId="168"/></cellXfs>)";
  // One case per cell, each read alone at A1 of a fresh workbook.
  const struct {
    const char* nom;
    std::string cellule;  // a <c> at A1
    Cellule attendue;
    // Left empty, <workbookPr/> carries no attribute, and serials count from the default epoch.
    // With date1904="1", serial 44543 reaches the same day as 46005 does by default, 1462 days
    // apart.
    std::string proprietes = "";
  } cas[] = {
      {"format 14", R"(<c r="A1" s="1"><v>46005</v></c>)", d("14/12/2025", "2025-12-14")},
      {"« 12-14 » tapé dans Excel", R"(<c r="A1" s="2"><v>46005</v></c>)",
       d("14-déc.", "2025-12-14")},
      {"format propre", R"(<c r="A1" s="3"><v>46005</v></c>)", d("14/12", "2025-12-14")},
      {"format propre en toutes lettres", R"(<c r="A1" s="4"><v>46005</v></c>)",
       d("14 décembre 2025", "2025-12-14")},
      {"heure", R"(<c r="A1" s="5"><v>46005.5</v></c>)", d("12:00", "2025-12-14T12:00:00")},
      {"depuis 1904", R"(<c r="A1" s="3"><v>44543</v></c>)", d("14/12", "2025-12-14"),
       R"(date1904="1")"},
      {"date en texte ISO", R"(<c r="A1" s="3" t="d"><v>2025-12-14T00:00:00</v></c>)",
       d("14/12", "2025-12-14")},
      {"nombre arrondi par son format", R"(<c r="A1" s="6"><v>12.5</v></c>)", n("12.5")},
      {"format qui cite un h", R"(<c r="A1" s="7"><v>3</v></c>)", n("3")},
      {"format propre « General »", R"(<c r="A1" s="8"><v>3</v></c>)", n("3")},
      {"format scientifique", R"(<c r="A1" s="9"><v>3</v></c>)", n("3")},
  };
  // Each case builds a full workbook with the same styles, so only the cell, its style index and
  // the workbook properties change. The cases show the following. 46005.5 adds half a day, giving
  // 12:00 and a valeur with a time part. A t="d" cell at midnight keeps only the date in valeur. A
  // quoted h does not make a format a time. A custom « General » and a scientific format keep the
  // cell a number.
  for (const auto& c : cas) {
    SCOPED_TRACE(c.nom);
    // The sheet's data is one row holding the case's cell, and no other part is added.
    const auto lu =
        lire_classeur(xlsx("<row r=\"1\">" + c.cellule + "</row>", "", "", styles, c.proprietes),
                      Format::Xlsx);
    ASSERT_TRUE(lu.ok()) << lu.erreur().message;
    EXPECT_EQ(lu->feuilles[0].lignes, (std::vector<std::vector<Cellule>>{{c.attendue}}));
  }
  // A shared-string cell with an empty <v/> is read as an empty cell, not as string 0, while B1's
  // <v>0</v> does name string 0, « a ».
  const auto vide = lire_classeur(
      xlsx(R"(<row r="1"><c r="A1" t="s"><v/></c><c r="B1" t="s"><v>0</v></c></row>)",
           "<si><t>a</t></si>"),
      Format::Xlsx);
  ASSERT_TRUE(vide.ok()) << vide.erreur().message;
  EXPECT_EQ(vide->feuilles[0].lignes, (std::vector<std::vector<Cellule>>{{{}, t("a")}}));
}

// An .ods cell keeps its stored value as the file writes it. The date's text is « 14/12 » and the
// time's is « 12:14 », while their valeur is the raw attribute, the ISO duration « PT12H14M00S »
// left as is. Floats read their office:value (0.5 and 12.5), not their shown « 1 » and « 13 ».
TEST(LectureOds, DatesEtNombresParLeurValeur) {
  const std::string cellules =
      R"(<table:table-cell office:value-type="date" office:date-value="2025-12-14"><text:p>14/12</text:p></table:table-cell>)"
      R"(<table:table-cell office:value-type="time" office:time-value="PT12H14M00S"><text:p>12:14</text:p></table:table-cell>)"
      R"(<table:table-cell office:value-type="float" office:value="0.5"><text:p>1</text:p></table:table-cell>)"
      R"(<table:table-cell office:value-type="float" office:value="12.5"><text:p>13</text:p></table:table-cell>)";
  const auto lu =
      lire_classeur(ods(table("B1", "<table:table-row>" + cellules + "</table:table-row>")),
                    Format::Ods);
  ASSERT_TRUE(lu.ok()) << lu.erreur().message;
  EXPECT_EQ(lu->feuilles[0].lignes,
            (std::vector<std::vector<Cellule>>{
                {d("14/12", "2025-12-14"), d("12:14", "PT12H14M00S"), n("0.5"), n("12.5")}}));
}

// The same workbook with the sizes in its zip headers rewritten to `taille`.
std::string tailles_mensongeres(std::string octets, std::uint32_t taille) {
  // This writes taille as four little-endian bytes, starting at position.
  const auto ecrire32 = [&](std::size_t position) {
    for (int i = 0; i < 4; ++i)
      octets[position + i] = static_cast<char>((taille >> (8 * i)) & 0xFF);
  };
  // Every offset is scanned. After each local file header signature, the four bytes at +22 are
  // rewritten; after each central directory signature, those at +24. In the zip format, those are
  // each entry's uncompressed size. The « bombe qui ment » case uses 1000 there and still expects
  // the part's bound to stop the read.
  for (std::size_t i = 0; i + 4 <= octets.size(); ++i) {
    if (octets.compare(i, 4, "PK\x03\x04") == 0) ecrire32(i + 22);
    if (octets.compare(i, 4, "PK\x01\x02") == 0) ecrire32(i + 24);
  }
  return octets;
}

// What a spreadsheet writes for a workbook saved with a password, its encrypted bytes aside: an
// .xlsx turns into a compound file holding an "EncryptedPackage" stream; an .ods keeps its
// archive, its manifest saying how each part is encrypted.
std::string xlsx_chiffre() {
  using namespace std::string_literals;
  // The s suffix makes std::string keep the embedded zero bytes, which a plain char literal would
  // end at. Eight header bytes and 1016 zeros fill the first 1024 bytes.
  std::string octets = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1"s + std::string(1016, '\0');
  // The stream name is written with a zero byte after each character, then padded with 96 zeros.
  octets += "E\0n\0c\0r\0y\0p\0t\0e\0d\0P\0a\0c\0k\0a\0g\0e\0"s + std::string(96, '\0');
  // 2048 further bytes of one repeated value follow, none of them zip or XML.
  return octets + std::string(2048, '\x5A');
}

// The manifest declares encryption-data for content.xml. lire_ods searches the manifest's text for
// « encryption-data » before it reads content.xml, so the bytes of content.xml, which are neither
// XML nor UTF-8, are never parsed and the password message is the one returned.
std::string ods_chiffre() {
  return zip({{.nom = "mimetype",
               .contenu = "application/vnd.oasis.opendocument.spreadsheet",
               .compresse = false},
              {.nom = "META-INF/manifest.xml",
               .contenu =
                   R"(<manifest:manifest xmlns:manifest="urn:oasis:names:tc:opendocument:xmlns:manifest:1.0">)"
                   R"(<manifest:file-entry manifest:full-path="content.xml" manifest:media-type="text/xml">)"
                   R"(<manifest:encryption-data manifest:checksum-type="SHA1/1K" manifest:checksum="x">)"
                   R"(<manifest:algorithm manifest:algorithm-name="Blowfish CFB" manifest:initialisation-vector="x"/>)"
                   R"(</manifest:encryption-data></manifest:file-entry></manifest:manifest>)"},
              {.nom = "content.xml", .contenu = "\x8F\x01\xFE\x93 chiffré", .compresse = false}});
}

TEST(LectureClasseur, FichiersHostilesRefusesAvecUnMessageClair) {
  // This is one row with one text cell. The last check places it after rows that are huge but
  // empty.
  const std::string rangee =
      "<table:table-row><table:table-cell "
      "office:value-type=\"string\"><text:p>x</text:p></table:table-cell></table:table-row>";
  // This is a valid .ods written by this code. The truncated, damaged and « ods lu comme xlsx »
  // cases derive from it.
  const std::string ecrit =
      *ecrire_classeur({.feuilles = {{.nom = "A", .lignes = {{t("x")}}}}}, Format::Ods);
  std::string abime = ecrit;
  abime[ecrit.find("content.xml") + 40] ^= 0x55;  // inside content.xml's compressed data
  // content.xml grows by 17 MiB of spaces, over the 16 Mio part bound. The test expects the part's
  // message, not the file's, so the archive itself stays under the file bound.
  std::string gros_contenu = ods(table(
      "A", "<table:table-row><table:table-cell/></table:table-row>" + std::string(17 << 20, ' ')));
  std::string feuilles;
  // 201 tables, one more than the 200 the message allows.
  for (int i = 0; i < 201; ++i) feuilles += table("F" + std::to_string(i), "");
  std::vector<ElementArchive> elements;
  // 1001 elements, one more than the 1 000 the message allows.
  for (int i = 0; i < 1001; ++i)
    elements.push_back({.nom = "e" + std::to_string(i), .contenu = "x"});
  // 4000 bytes fit under the 4 096 per-cell bound. In 40 rows of 250 cells, that makes 10 000
  // cells and 40 000 000 bytes, over 32 Mio (33 554 432 bytes) in total.
  const std::string quatre_mille(4000, 'y');
  // Each case pairs input bytes with the exact message it must produce.
  const struct {
    // The byte offsets are traced as follows. In <a><b></a>, offset 8 is the name of the closing
    // </a>, which does not match <b>. In the unknown-entity case, &x; sits in a comment and &y; in
    // CDATA, so neither counts. &amp; and the numeric references pass, and &nbsp;, not one of
    // XML's predefined entities, starts at byte 47. In <a b="&"/>, the lone & is byte 6. With two
    // roots, the comment between them does not help.
    const char* nom;
    // The bounds are traced as follows. 16 MiB plus one byte of 'P' is one byte over the file
    // bound. 1000000 repeated rows with text pass row 10 000. In uint64, 4294967295 repeated
    // columns exceed column 256 with no wraparound. 5000 rows of 250 cells make 1 250 000 cells. «
    // a » followed by 5000 spaces gives 5001 bytes, in the second row's second column, hence B2.
    // -3 is no positive integer, so the row repeat is illegible.
    std::string octets;
    // The format is the caller's choice: an .ods read as Xlsx looks for xl/workbook.xml, and a CSV
    // text read as Ods is refused as no zip archive.
    Format format;
    // The full text is compared, limits and separators included.
    std::string message;
  } cas[] = {
      {"pas un zip", "format,normes\n1,2\n", Format::Ods,
       "Ce fichier n'est pas un classeur : ce n'est pas une archive zip."},
      {"vide", "", Format::Xlsx, "Ce fichier est vide."},
      {"tronqué", ecrit.substr(0, ecrit.size() / 2), Format::Ods,
       "Ce fichier est une archive zip abîmée ou tronquée (son répertoire central est illisible)."},
      {"abîmé", abime, Format::Ods,
       "La partie « content.xml » ne peut pas être décompressée (données abîmées)."},
      {"trop gros", std::string((16 << 20) + 1, 'P'), Format::Ods,
       "Le fichier dépasse 16 Mio, la taille admise d'un classeur."},
      {"bombe", gros_contenu, Format::Ods,
       "La partie « content.xml » dépasse, une fois décompressée, 16 Mio, la taille admise d'une "
       "partie."},
      {"bombe qui ment", tailles_mensongeres(gros_contenu, 1000), Format::Ods,
       "La partie « content.xml » dépasse, une fois décompressée, 16 Mio, la taille admise d'une "
       "partie."},
      {"trop d'éléments", zip(elements), Format::Ods,
       "L'archive compte plus de 1\u202f000 éléments, le nombre admis dans un classeur."},
      {"sans contenu", zip({{.nom = "mimetype", .contenu = "x"}}), Format::Ods,
       "Le classeur ne contient pas la partie « content.xml » : ce n'est pas un classeur "
       "OpenDocument (.ods)."},
      {"ods lu comme xlsx", ecrit, Format::Xlsx,
       "Le classeur ne contient pas la partie « xl/workbook.xml » : ce n'est pas un classeur "
       "Office "
       "Open XML (.xlsx)."},
      {"entités",
       zip({{.nom = "content.xml",
             .contenu =
                 R"(<?xml version="1.0"?><!DOCTYPE d [<!ENTITY a "aaaaaaaa"><!ENTITY b "&a;&a;&a;&a;&a;&a;">]><d>&b;</d>)"}}),
       Format::Ods,
       "La partie « content.xml » contient une déclaration de type de document (DOCTYPE), "
       "refusée dans un classeur."},
      {"XML mal formé", zip({{.nom = "content.xml", .contenu = "<a><b></a>"}}), Format::Ods,
       "La partie « content.xml » n'est pas du XML bien formé (erreur de syntaxe, octet 8)."},
      {"deux racines", zip({{.nom = "content.xml", .contenu = "<a/><!-- x --><b/>"}}), Format::Ods,
       "La partie « content.xml » n'est pas du XML bien formé (plus d'un élément racine)."},
      {"entité inconnue",
       zip({{.nom = "content.xml", .contenu = "<a><!-- &x; --><![CDATA[&y;]]>&amp;&#233;&#xE9;&nbsp;</a>"}}),
       Format::Ods,
       "La partie « content.xml » n'est pas du XML bien formé (entité inconnue, octet 47)."},
      {"esperluette seule", zip({{.nom = "content.xml", .contenu = "<a b=\"&\"/>"}}), Format::Ods,
       "La partie « content.xml » n'est pas du XML bien formé (entité inconnue, octet 6)."},
      {"xlsx protégé par un mot de passe", xlsx_chiffre(), Format::Xlsx,
       "Ce classeur est protégé par un mot de passe : ouvrez-le dans le tableur, enregistrez-en "
       "une copie sans mot de passe et convertissez cette copie."},
      {"ods protégé par un mot de passe", ods_chiffre(), Format::Ods,
       "Ce classeur est protégé par un mot de passe : ouvrez-le dans le tableur, enregistrez-en "
       "une copie sans mot de passe et convertissez cette copie."},
      {"pas de l'UTF-8", zip({{.nom = "content.xml", .contenu = "<a>\xE9</a>"}}), Format::Ods,
       "La partie « content.xml » contient un texte qui n'est pas de l'UTF-8."},
      {"un million de lignes",
       ods(table(
           "A1 6.0-6.3",
           "<table:table-row table:number-rows-repeated=\"1000000\"><table:table-cell "
           "office:value-type=\"string\"><text:p>x</text:p></table:table-cell></table:table-row>")),
       Format::Ods,
       "La feuille « A1 6.0-6.3 » a du contenu au-delà de la ligne 10\u202f000, la dernière "
       "admise."},
      {"ligne lointaine",
       xlsx(R"(<row r="1000000"><c r="A1000000" t="inlineStr"><is><t>x</t></is></c></row>)"),
       Format::Xlsx,
       "La feuille « Données » a du contenu au-delà de la ligne 10\u202f000, la dernière admise."},
      {"répétition énorme",
       ods(table(
           "B1",
           "<table:table-row><table:table-cell table:number-columns-repeated=\"4294967295\" "
           "office:value-type=\"string\"><text:p>x</text:p></table:table-cell></table:table-row>")),
       Format::Ods,
       "La feuille « B1 » a du contenu au-delà de la colonne 256, la dernière admise."},
      {"répétition illisible",
       ods(table("B1",
                 "<table:table-row "
                 "table:number-rows-repeated=\"-3\"><table:table-cell/></table:table-row>")),
       Format::Ods,
       "La partie « content.xml » est incohérente : une répétition de lignes est illisible."},
      {"trop de cellules",
       ods(table(
           "B1",
           "<table:table-row table:number-rows-repeated=\"5000\"><table:table-cell "
           "table:number-columns-repeated=\"250\" "
           "office:value-type=\"string\"><text:p>x</text:p></table:table-cell></table:table-row>")),
       Format::Ods, "Le classeur compte plus de 1\u202f000\u202f000 cellules, le nombre admis."},
      {"textes trop longs en tout",
       ods(table("B1",
                 "<table:table-row table:number-rows-repeated=\"40\"><table:table-cell "
                 "table:number-columns-repeated=\"250\" office:value-type=\"string\"><text:p>" +
                     quatre_mille + "</text:p></table:table-cell></table:table-row>")),
       Format::Ods, "Les textes du classeur dépassent 32 Mio en tout, la taille admise."},
      {"texte trop long",
       ods(table("B1",
                 "<table:table-row/><table:table-row><table:table-cell/"
                 "><table:table-cell><text:p>a<text:s "
                 "text:c=\"5000\"/></text:p></table:table-cell></table:table-row>")),
       Format::Ods,
       "La cellule B2 de la feuille « B1 » contient plus de 4\u202f096 octets de texte, la "
       "longueur "
       "admise."},
      {"trop de feuilles", ods(feuilles), Format::Ods,
       "Le classeur compte plus de 200 feuilles, le nombre admis."},
      {"chaîne partagée absente",
       xlsx(R"(<row r="3"><c r="C3" t="s"><v>7</v></c></row>)", "<si><t>a</t></si>"), Format::Xlsx,
       "La partie « xl/worksheets/f1.xml » est incohérente : la cellule C3 renvoie à une chaîne "
       "partagée qui n'existe pas."},
  };
  // Every case must fail, and its message must match exactly.
  for (const auto& c : cas) {
    SCOPED_TRACE(c.nom);
    const auto lu = lire_classeur(c.octets, c.format);
    ASSERT_FALSE(lu.ok());
    EXPECT_EQ(lu.erreur().message, c.message);
  }
  // Hostile only in size: the same rows, empty, are never stored.
  const auto vide = lire_classeur(
      ods(table("B1",
                "<table:table-row table:number-rows-repeated=\"4294967295\"><table:table-cell "
                "table:number-columns-repeated=\"4294967295\"/></table:table-row>" +
                    rangee)),
      Format::Ods);
  // No row or column is stored, and no column error comes from the empty cells. The row count
  // still advances by 4294967295, so the one text row after them lands far past row 10 000, and
  // that row raises the error.
  ASSERT_FALSE(vide.ok());
  EXPECT_EQ(vide.erreur().message,
            "La feuille « B1 » a du contenu au-delà de la ligne 10\u202f000, la dernière admise.");
}

}  // namespace
}  // namespace vidu::outil
