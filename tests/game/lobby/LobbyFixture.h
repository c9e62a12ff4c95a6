#pragma once
// A lobby on the level fixture: the shipped dialog and widget templates, terms and lobby sprites,
// the UI camera and root with the game's dialog pipeline, the audio manager with a clip per
// sound, the price row of the draw, and helpers that show the lobby and battle dialogs.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioEvent.h"
#include "engine/camera/Camera.h"
#include "engine/log/Debug.h"
#include "engine/render/Sprite.h"
#include "engine/time/Time.h"
#include "engine/tween/TweenApi.h"
#include "engine/ui/Text.h"
#include "game/config/ConfEarlyStageDrawCard.h"
#include "game/config/ConfRes.h"
#include "game/config/ConfUnitBasic.h"
#include "game/presentation/audio/AudioType.h"
#include "game/presentation/audio/MusicMannager.h"
#include "game/shell/DialogUtil.h"
#include "game/shell/UIDialogPipeLine.h"
#include "tests/game/level/LevelFixture.h"

namespace lobbytest {

using Com::Qarn::Dialogs::DialogShowOption;
using Com::Qarn::Dialogs::DialogUtil;

// The warnings and errors logged, one per line.
inline std::string Problems(const engine::CaptureSink& logs) {
  std::string text;
  for (const engine::LogEntry& e : logs.Entries()) {
    if (e.level == engine::LogLevel::Warning || e.level == engine::LogLevel::Error) text += e.text + "\n";
  }
  return text;
}

// The templates of the ui bundle, by address.
inline const std::vector<std::string>& ShippedTemplates() {
  static const std::vector<std::string> names = {
      "UIMainDialog",   "UIBattleDialog",     "UIQuitBattle", "UIContinue",         "CardDialog",
      "PlayStageTitle", "ParticleTargetMove", "Ball_trail1",  "BattleDrawCardItem", "UITips"};
  return names;
}

class LobbyFixture : public leveltest::LevelFixture {
 protected:
  void SetUp() override {
    LevelFixture::SetUp();
    ConfEarlyStageDrawCard::ResetForTests();
    for (const std::string& name : ShippedTemplates()) {
      if (!Ships(name)) continue;
      assets.AddPrefab(name, leveltest::ShippedText("bundles/ui/" + name + ".prefab.json"));
    }
    for (const char* name : {"UnitNextLevelInfo", "UIUnitAttributeView", "UIUnitCodexView", "UILineupEditDialog"}) {
      assets.AddPrefab(name, leveltest::ShippedText(std::string("bundles/barracks/") + name + ".prefab.json"));
    }
    assets.AddText("L10nLanguages", leveltest::ShippedText("bundles/ui/L10nLanguages.csv"));
    assets.AddText("L10nTerms", leveltest::ShippedText("bundles/ui/L10nTerms.csv"));
    for (const char* sprite : {"WinLabel", "LoseLabel", "Warrior", "Archer", "Tank", "Assassin", "Mage", "UnitIcon_101",
                               "UnitIcon_201", "UnitIcon_301"}) {
      auto made = std::make_unique<engine::Sprite>();
      made->SetName(sprite);
      assets.AddAsset(sprite, std::move(made));
    }
    for (std::string_view clip : kAudioTypeNames) {
      assets.AddAsset(std::string(clip), std::make_unique<engine::AudioClip>(std::string(clip), clipSeconds));
    }
    assets.AddText("ConfRes", "ID,resName,resID\n1,Coin,101\n2,Body,102\n");
    // The barracks fixture's kinds (soldiers 1, 3, 2 in that order) with their occupations.
    CsvConfigeData::ConfUnitBasic::ResetTableName("LobbyUnitBasic");
    assets.AddText("LobbyUnitBasic",
                   "ID,Name,Type,Occupation\n1,A,0,1\n3,C,0,3\n2,B,0,2\n8,Hero,2,1\n9,Tent,1,0\n1016,Castle,1,3\n");
  }
  void TearDown() override {
    engine::Time::SetScale(1.0f);
    ConfEarlyStageDrawCard::ResetForTests();
    LevelFixture::TearDown();
  }

  // Whether the shipped template of that address is in the store (a test may leave one out).
  virtual bool Ships(const std::string& address) const {
    (void)address;
    return true;
  }

  // The level fixture's start, then the UI camera, the dialog pipeline and the audio manager.
  GameLevelModule& StartLobby(int profileLevel = 0, int maxLevelRecord = -1) {
    GameLevelModule& module = StartLevel(profileLevel, maxLevelRecord);
    engine::Ref<engine::SceneObject> cameraObject = te.Create("UICamera");
    uiCamera = engine::MakeRef(cameraObject->AddComponent<engine::Camera>());
    GameClient::Camera()->SetUICamara(uiCamera);
    uiRoot = engine::SceneObject::Create("UIRoot", {}, true);
    DialogUtil::pipeline =
        std::make_shared<UIDialogPipeLine>(uiCamera, engine::Ref<engine::Transform>(&uiRoot->GetTransform()));
    audio = engine::MakeRef(te.Create("Audio")->AddComponent<MusicMannager>());
    audio->Init();
    return module;
  }

  template <class T>
  engine::Ref<T> Show(DialogShowOption option = DialogShowOption::kToast) {
    engine::Ref<T> dialog = DialogUtil::ShowDialog<T>(option);
    EXPECT_TRUE(dialog);
    return dialog;
  }

  static std::string TextOf(const engine::Ref<engine::ui::Text>& label) { return label ? label->text : "<none>"; }
  static bool Active(const engine::Ref<engine::SceneObject>& o) { return o && o->ActiveSelf(); }
  std::size_t Plays(AudioType type) { return te.Audio().Count(engine::AudioEventKind::Play, AudioTypeName(type)); }
  int Gold() { return User().GetGoodsCount(101); }
  // Errors logged (warnings of the test set-up itself, such as a missing layer list, do not count).
  int Errors() { return te.Logs().Count(engine::LogLevel::Error); }

  float clipSeconds = 1.0f;
  engine::Ref<engine::Camera> uiCamera;
  engine::Ref<engine::SceneObject> uiRoot;
  engine::Ref<MusicMannager> audio;
};

}  // namespace lobbytest
