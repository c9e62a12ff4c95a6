/*
 * Gives each task line its numbers and texts, matched to columns by name.
 */
#pragma once

#include <string>
#include <string_view>

#include "game/config/BaseConfData.h"

namespace CsvConfigeData {

// One task of the task chain.
class ConfTask : public BaseConfData<ConfTask> {
 public:
  static constexpr std::string_view TypeName = "ConfTask";

  int ID = 0;
  int Branch = 0;
  int Type = 0;
  int ConditionID = 0;
  int PostTask = 0;
  std::string Icon;
  // Reaches the field as text, with one level of backslash escapes removed and blanks at both ends
  // trimmed.
  std::string Rewards;
  std::string TaskName;

  // A new field needs an Add here, or its column is ignored.
  static void DescribeColumns(CsvHandle::Refect<ConfTask>& r) {
    r.Add("ID", &ConfTask::ID).Add("Branch", &ConfTask::Branch).Add("Type", &ConfTask::Type);
    r.Add("ConditionID", &ConfTask::ConditionID).Add("PostTask", &ConfTask::PostTask);
    r.Add("Icon", &ConfTask::Icon).Add("Rewards", &ConfTask::Rewards).Add("TaskName", &ConfTask::TaskName);
  }
};

}  // namespace CsvConfigeData
