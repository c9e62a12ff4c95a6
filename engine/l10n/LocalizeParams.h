#pragma once
// LocalizeParams: values for the "{[name]}" places of the text a Localize on the same object
// shows. Setting one relabels the text.

#include <string>

#include "engine/core/TypeBuilder.h"
#include "engine/l10n/FillParameters.h"
#include "engine/scene/Behaviour.h"

namespace engine::l10n {

class LocalizeParams : public Behaviour {
 public:
  void SetParameter(const std::string& name, std::string value);
  void SetParameter(const std::string& name, int value) { SetParameter(name, std::to_string(value)); }
  const ParameterValues& Parameters() const { return values_; }
  // `text` with the places filled.
  std::string Fill(std::string_view text) const { return FillParameters(text, values_); }

  static void Describe(TypeBuilder<LocalizeParams>& t);

 private:
  ParameterValues values_;
};

}  // namespace engine::l10n
