// Which downloads the host accepts: the page's own blobs only.
#include "telechargement_page.h"

#include <gtest/gtest.h>

namespace vidu::hote {
namespace {

TEST(TelechargementPage, SeulsLesBlobsDeLaPageSontAcceptes) {
  const struct {
    const char* uri;
    bool accepte;
  } cas[] = {
      {"blob:vidu://localhost/3f2a9c1e-5b7d-4e8a-9c0f-1a2b3c4d5e6f", true},
      {"blob:vidu://localhost/x", true},
      {"blob:vidu://localhost/", false},
      {"blob:vidu://localhost", false},
      {"blob:vidu://localhost.example.com/x", false},
      {"blob:vidu://localhost:8080/x", false},
      {"blob:vidu://autre/x", false},
      {"blob:http://localhost/x", false},
      {"blob:https://example.com/3f2a9c1e", false},
      {"blob:null/3f2a9c1e", false},
      {"vidu://localhost/index.html", false},
      {"data:application/octet-stream;base64,AAEC", false},
      {"http://example.com/compte-rendu.docx", false},
      {"file:///tmp/compte-rendu.docx", false},
      {" blob:vidu://localhost/x", false},
      {"", false},
  };
  for (const auto& c : cas) {
    // Names the failing URI in the test output, since all cases share one loop.
    SCOPED_TRACE(c.uri);
    EXPECT_EQ(blob_de_la_page(c.uri), c.accepte);
  }
}

TEST(TelechargementPage, LesPhrasesNommentLaRaisonEtLeFichier) {
  EXPECT_EQ(message_echec_enregistrement("Permission non accordée"),
            "Le compte-rendu n'a pas pu être enregistré : Permission non accordée");
  // An empty reason is replaced by "raison inconnue" rather than leaving the sentence ending on a
  // colon.
  EXPECT_EQ(message_echec_enregistrement(""),
            "Le compte-rendu n'a pas pu être enregistré : raison inconnue");
  // The file name is quoted between French guillemets, each set off from it by a space.
  EXPECT_EQ(question_remplacement("Compte-rendu Martin Lina 2024-11-05.docx"),
            "Un fichier nommé « Compte-rendu Martin Lina 2024-11-05.docx » existe déjà. "
            "Voulez-vous le remplacer ?");
  // The folder is quoted in the same guillemets as the file name in the question.
  EXPECT_EQ(detail_remplacement("/home/anne/Documents"),
            "Le fichier existe déjà dans « /home/anne/Documents ». Le remplacer écrasera son "
            "contenu.");
}

}  // namespace
}  // namespace vidu::hote
