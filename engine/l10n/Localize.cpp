/*
 * Writes the translated and filled term into the object's Text. A new term, a language change,
 * enabling and a changed parameter all go through OnLocalize, which does nothing when the term or
 * the Text is missing.
 */
#include "engine/l10n/Localize.h"

#include "engine/l10n/Localization.h"
#include "engine/l10n/LocalizeParams.h"
#include "engine/ui/Text.h"

namespace engine::l10n {

void Localize::SetTerm(std::string term) {
  term_ = std::move(term);
  OnLocalize();
}

void Localize::OnLocalize() {
  if (term_.empty() || !IsAlive()) return;
  const Ref<ui::Text> text = GetComponent<ui::Text>();
  if (!text) return;
  std::string shown = Localization::Translate(term_);
  if (const Ref<LocalizeParams> params = GetComponent<LocalizeParams>()) shown = params->Fill(shown);
  text->text = std::move(shown);
}

void Localize::OnEnabled() {
  // The flag keeps the handler from being added twice.
  if (!listening_) {
    Localization::LanguageChanged().Add({this, &Localize::OnLanguageChanged});
    listening_ = true;
  }
  OnLocalize();
}

void Localize::OnDisabled() {
  if (!listening_) return;
  // Goes to InUse directly, not through Localization, so that disabling never loads tables.
  LocalizationManager::InUse().LanguageChanged().Remove({this, &Localize::OnLanguageChanged});
  listening_ = false;
}

void Localize::Describe(TypeBuilder<Localize>& t) {
  t.Field("term", &Localize::term_);
  t.Method("SetTerm", &Localize::SetTerm);
  t.Method("OnLocalize", &Localize::OnLocalize);
}

}  // namespace engine::l10n
