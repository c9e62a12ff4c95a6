/*
 * Reads the current level from the running level module and the level count from the
 * configuration, then writes the numbers and shows the matching marks. It works as a snapshot:
 * FlushLevelInfo must be called again after the level changes.
 */
#include "game/lobby/StageTitle.h"

#include <string>

#include "engine/log/Debug.h"
#include "engine/log/Format.h"
#include "game/config/ConfLevels.h"
#include "game/level/GameLevelModule.h"
#include "game/level/IntClamp.h"
#include "game/lobby/LobbyKit.h"
#include "game/presentation/ui/UIUtil.h"

namespace {

using UIGeneralModule::Util::UIUtil;

int LevelCount() {
  try {
    return static_cast<int>(CsvConfigeData::ConfLevels::GetAll().size());
  } catch (const ConfLoadError& error) {
    engine::Debug::LogError(std::string("StageTitle: ") + error.what());
    // The strip is still drawn when the table fails to load; with a count of 0, a level above 1
    // gets the ordinary group.
    return 0;
  }
}

}  // namespace

void StageTitle::FlushLevelInfo() {
  const int count = LevelCount();
  const GameLevelModule* module = GameLevelModule::Running();
  const int level = module ? module->currentLevelId() : -1;
  LobbyKit::SetParameter(chapterText, "level", engine::Format(" {0}", level));
  LobbyKit::SetText(backlevel, engine::Format("{0:0}", ClampedSum(level, -1)));
  LobbyKit::SetText(nowlevel, engine::Format("{0:0}", level));
  LobbyKit::SetText(nextlevel, engine::Format("{0:0}", ClampedSum(level, 1)));
  // Hiding everything first clears the marks of an earlier call, so the branches below just switch
  // groups on.
  for (const engine::Ref<engine::SceneObject>* group : {&endTag, &levelParent, &firstLevelParent, &lastLevelParent}) {
    UIUtil::SetUiActive(*group, false);
  }
  // With 40 rows, level 1 shows the first group, 39 the ordinary group with the end tag, and 40
  // the last group. The test for 1 comes first, so it also wins in a table of one or two rows.
  if (level == 1) {
    UIUtil::SetUiActive(firstLevelParent, true);
  } else if (level == count - 1) {
    UIUtil::SetUiActive(levelParent, true);
    UIUtil::SetUiActive(endTag, true);
  } else if (level == count) {
    UIUtil::SetUiActive(lastLevelParent, true);
  } else {
    UIUtil::SetUiActive(levelParent, true);
  }
}

void StageTitle::Describe(engine::TypeBuilder<StageTitle>& t) {
  t.Base<engine::Behaviour>();
  t.Field("backlevel", &StageTitle::backlevel);
  t.Field("nowlevel", &StageTitle::nowlevel);
  t.Field("nextlevel", &StageTitle::nextlevel);
  t.Field("chapterText", &StageTitle::chapterText);
  t.Field("endTag", &StageTitle::endTag);
  t.Field("levelParent", &StageTitle::levelParent);
  t.Field("firstLevelParent", &StageTitle::firstLevelParent);
  t.Field("lastLevelParent", &StageTitle::lastLevelParent);
}
