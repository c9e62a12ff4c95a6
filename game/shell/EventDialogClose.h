#pragma once

namespace Com::Qarn::Dialogs {

// Message of the dialog library; nothing sends it.
class EventDialogClose {};

}  // namespace Com::Qarn::Dialogs
