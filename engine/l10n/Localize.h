#pragma once
// Localize: keeps the Text of its object showing its term in the current language, relabelling
// whenever the language changes while it is enabled. A LocalizeParams on the same object fills
// the "{[name]}" places of the text.

#include <string>

#include "engine/core/TypeBuilder.h"
#include "engine/scene/Behaviour.h"

namespace engine::l10n {

class Localize : public Behaviour {
 public:
  const std::string& Term() const { return term_; }
  // Sets the term and relabels at once.
  void SetTerm(std::string term);
  // Shows the term's text (parameters filled) on the object's Text; nothing without a term or
  // a Text.
  void OnLocalize();

  static void Describe(TypeBuilder<Localize>& t);

 protected:
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  void OnLanguageChanged() { OnLocalize(); }

  std::string term_;
  bool listening_ = false;
};

}  // namespace engine::l10n
