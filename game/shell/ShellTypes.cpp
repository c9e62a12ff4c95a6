#include "game/shell/ShellTypes.h"

#include "game/shell/Dialog.h"
#include "game/shell/DialogShowOption.h"
#include "game/shell/MonoReferenceObject.h"

void RegisterShellTypes(engine::TypeRegistry& registry) {
  using Com::Qarn::Dialogs::DialogShowOption;
  registry.Enum<DialogShowOption>("DialogShowOption", {{"kStack", DialogShowOption::kStack},
                                                       {"kReplaceCurrent", DialogShowOption::kReplaceCurrent},
                                                       {"kToast", DialogShowOption::kToast},
                                                       {"ignoreQueue", DialogShowOption::ignoreQueue}});
  registry.Component<Com::Qarn::Dialogs::Dialog<>>("Dialog", &Com::Qarn::Dialogs::Dialog<>::Describe);
  registry.Component<MonoReferenceObject>("MonoReferenceObject", &MonoReferenceObject::Describe);
}
