#include "main/application.h"

#include <utility>
#include <variant>

#include "document/docx.h"
#include "document/odt.h"
#include "dossier/ecriture.h"
#include "dossier/lecture.h"
#include "main/compte_rendu.h"
#include "main/identification.h"
#include "main/nouveau_dossier.h"
#include "main/vue_principale.h"
#include "normes/lecture.h"

namespace vidu::app {

namespace {

constexpr std::string_view NORMES_CHARGEES =
    "Normes chargées. Elles restent sur ce poste, l'import ne sera pas à refaire.";
// A success must not be claimed when the norms will be gone at the next start.
constexpr std::string_view NORMES_NON_ENREGISTREES =
    "Normes chargées pour cette séance seulement : ce poste a refusé de les enregistrer, "
    "l'import sera à refaire au prochain lancement.";
// Typing kept in memory only must not pass for saved: the next start would find it gone.
constexpr std::string_view DOSSIER_NON_ENREGISTRE =
    "Le dossier n'a pas pu être enregistré sur ce poste : ce qui est saisi sera perdu à la "
    "fermeture.";

constexpr std::string_view NOUVEAU_DOSSIER = "Nouveau dossier.";

// The stored norms, if they are accepted, and their text.
std::shared_ptr<const normes::Normes> normes_stockees(plateforme::Plateforme& p,
                                                      std::optional<std::string>& texte) {
  texte = p.lire_stockage(CLE_NORMES);
  if (!texte) return nullptr;
  auto lues = normes::lire_normes(*texte);
  if (!lues) return nullptr;
  return std::make_shared<const normes::Normes>(std::move(lues).valeur());
}

dossier::Dossier dossier_stocke(plateforme::Plateforme& p) {
  const auto texte = p.lire_stockage(CLE_DOSSIER);
  if (!texte) return {};
  auto lu = dossier::lire_dossier(*texte);
  if (!lu) return {};
  return std::move(lu).valeur().dossier;
}

}  // namespace

Application::Application(plateforme::Plateforme& plateforme) : plateforme_(plateforme) {
  etat_.onglet = Onglet::Identite;
  etat_.message.reset();
  std::optional<std::string> texte_normes;
  etat_.normes = normes_stockees(plateforme_, texte_normes);
  if (etat_.normes) demander_empreinte(*texte_normes);
  etat_.dossier = dossier_stocke(plateforme_);
  etat_.derives = deriver(etat_.dossier, etat_.normes.get());
  etat_.dateImpression = plateforme_.date_du_jour();
  nommer_document();
}

vue::Noeud Application::vue() {
  // The focus, for one drawing: the next ones must leave it where the user puts it.
  return VuePrincipale(etat_, std::exchange(focus_, std::nullopt), *this);
}

void Application::preparer_impression() { etat_.dateImpression = plateforme_.date_du_jour(); }

void Application::nommer_document() {
  // The printed sheet is the open tab's: a file printed from it is named after both.
  std::string titre =
      titre_document(etat_.dossier.patient) + " — " + std::string(nom_court(etat_.onglet));
  if (titre == titre_) return;
  plateforme_.nommer_document(titre);
  titre_ = std::move(titre);
}

void Application::choisir_onglet(Onglet onglet) {
  // Another tab's card is drawn afresh: its fields show what the case file holds.
  if (onglet != etat_.onglet) etat_.saisiesIgnorees = {};
  etat_.onglet = onglet;
  nommer_document();
}

void Application::fermer_message() {
  etat_.message.reset();
  // The button just before where the message was, always there.
  focus_ = Focus::OngletActif;
}

void Application::importer_normes(const std::string& texte) {
  auto lues = normes::lire_normes(texte);
  if (!lues) {
    Message refus{normes::message_refus(lues.erreur()), {}, false};
    if (const auto* c = std::get_if<normes::ControlesEchoues>(&lues.erreur()))
      refus.details = c->messages;
    montrer(std::move(refus));
    return;
  }
  const bool enregistrees = plateforme_.ecrire_stockage(CLE_NORMES, texte);
  remplacer_normes(std::make_shared<const normes::Normes>(std::move(lues).valeur()));
  // In the background: the message does not wait for it.
  demander_empreinte(texte);
  // The import field is gone: the message that says so takes the focus (`montrer`).
  montrer(enregistrees ? Message{std::string(NORMES_CHARGEES), {}, true}
                       : Message{std::string(NORMES_NON_ENREGISTREES), {}, false});
}

void Application::retirer_normes() {
  plateforme_.retirer_stockage(CLE_NORMES);
  remplacer_normes(nullptr);
  // The link is gone: the import field takes its place, and the focus.
  focus_ = Focus::BandeauNormes;
}

void Application::modifier_dossier(const dossier::Edition& edition) {
  dossier::EditionFaite faite = dossier::editer(etat_.dossier, edition);
  if (faite.directe)
    etat_.saisiesIgnorees[vocabulaire::rang(faite.directe->subtest)] = faite.directe->refusee;
  if (!faite.dossier) return;
  dossier::Dossier& copie = *faite.dossier;
  // A refused write leaves the stored text as it was; the run goes on from memory, and says so.
  signaler_enregistrement(plateforme_.ecrire_stockage(CLE_DOSSIER, dossier::ecrire_dossier(copie)));
  etat_.derives =
      deriver(copie, etat_.normes.get(), etat_.dossier, false, std::move(etat_.derives));
  etat_.dossier = std::move(copie);
  nommer_document();
}

void Application::exporter_compte_rendu(FormatExport format) {
  // Signed on the day of the export, as a printed sheet is dated when printing starts.
  etat_.dateImpression = plateforme_.date_du_jour();
  const document::Document doc = document_compte_rendu(
      rediger_compte_rendu(etat_.dossier, etat_.derives, etat_.dateImpression),
      etat_.dossier.compteRendu);
  const bool odt = format == FormatExport::Odt;
  plateforme_.proposer_fichier(
      nom_fichier_compte_rendu(etat_.dossier.patient, odt ? ".odt" : ".docx"),
      odt ? "application/vnd.oasis.opendocument.text"
          : "application/vnd.openxmlformats-officedocument.wordprocessingml.document",
      odt ? document::ecrire_odt(doc) : document::ecrire_docx(doc));
}

void Application::demander_nouveau_dossier() {
  if (etat_.dossier == dossier::Dossier{}) return;
  etat_.confirmationNouveauDossier = true;
  focus_ = Focus::DialogueAnnuler;
}

void Application::annuler_nouveau_dossier() {
  if (!etat_.confirmationNouveauDossier) return;
  etat_.confirmationNouveauDossier = false;
  focus_ = Focus::NouveauDossier;
}

void Application::confirmer_nouveau_dossier() {
  if (!etat_.confirmationNouveauDossier) return;
  etat_.confirmationNouveauDossier = false;
  dossier::Dossier suivant = dossier_suivant(etat_.dossier);
  const bool enregistre =
      plateforme_.ecrire_stockage(CLE_DOSSIER, dossier::ecrire_dossier(suivant));
  etat_.derives =
      deriver(suivant, etat_.normes.get(), etat_.dossier, false, std::move(etat_.derives));
  etat_.dossier = std::move(suivant);
  etat_.onglet = Onglet::Identite;
  etat_.saisiesIgnorees = {};
  nommer_document();
  if (enregistre) {
    dossier_non_enregistre_ = false;
    montrer(Message{std::string(NOUVEAU_DOSSIER), {}, true}, Annonce::Region);
  } else {
    // Said even within a series: the user must know that the new case file is not kept.
    dossier_non_enregistre_ = false;
    signaler_enregistrement(false);
  }
  // Where the user types next; the live region says the message.
  focus_ = Focus::Nom;
}

void Application::deplacer_focus(Focus focus) { focus_ = focus; }

void Application::signaler_enregistrement(bool enregistre) {
  const Message alerte{std::string(DOSSIER_NON_ENREGISTRE), {}, false};
  if (!enregistre && !dossier_non_enregistre_) {
    // Said while the user types: the field keeps the focus and every keystroke. The live region
    // and the fields' description say it instead (`VuePrincipale`).
    montrer(alerte, Annonce::RegionEtChamps);
  } else if (enregistre && dossier_non_enregistre_ && etat_.message == alerte) {
    // The whole case file has just been stored: the warning would now be false.
    etat_.message.reset();
  }
  dossier_non_enregistre_ = !enregistre;
}

void Application::montrer(Message message, Annonce annonce) {
  etat_.message = std::move(message);
  ++etat_.numeroMessage;
  etat_.annonceMessage = annonce;
  // Spoken by every screen reader as it receives the focus, even those that speak no live
  // region.
  if (annonce == Annonce::Focus) focus_ = Focus::Message;
}

void Application::remplacer_normes(std::shared_ptr<const normes::Normes> normes) {
  etat_.normes = std::move(normes);
  etat_.empreinteNormes.clear();
  ++numero_normes_;
  etat_.derives =
      deriver(etat_.dossier, etat_.normes.get(), etat_.dossier, true, std::move(etat_.derives));
}

void Application::demander_empreinte(std::string_view texte) {
  plateforme_.calculer_empreinte(texte, [this, vivante = std::weak_ptr<const bool>(vivante_),
                                         numero = numero_normes_](std::string hex) {
    if (vivante.expired() || numero != numero_normes_ || !etat_.normes) return;
    etat_.empreinteNormes = std::move(hex);
    if (redessiner_) redessiner_();
  });
}

}  // namespace vidu::app
