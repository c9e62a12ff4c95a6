// The settings dialog shown through the dialog framework from a template: volume rows that store
// and follow the sliders (the music at once), the vibration switch, the web pages, the language
// panel sliding up with one item per enabled language, and the back button.
#include "game/presentation/ui/UISettingDialog.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/l10n/Localization.h"
#include "engine/l10n/LocalizationManager.h"
#include "engine/l10n/Localize.h"
#include "engine/log/Debug.h"
#include "engine/platform/Device.h"
#include "engine/render/Sprite.h"
#include "engine/ui/EventSystem.h"
#include "game/presentation/audio/MusicListener.h"
#include "game/presentation/audio/MusicMannager.h"
#include "game/shell/GameClient.h"
#include "game/shell/events/LobbyDisableDrayEvent.h"
#include "game/storage/StorageAccountInfo.h"
#include "game/storage/UserComponent.h"
#include "tests/game/shell/DialogFixture.h"

namespace dialogtest {
namespace {

using engine::LogLevel;
using engine::Vector2;

// A row: slider 400 x 40 at (x, y), the two icons beside it.
std::string Row(const std::string& name, int y, const std::string& type) {
  // The references are paths from the prefab's root, so the row's name is repeated in them:
  // "SoundRow" gives "SoundRow/Slider", "SoundRow/Off" and "SoundRow/On". The icons are no raycast
  // targets, so a pointer over them still reaches the slider. The type is written as text into
  // sliderType and tells the two rows apart.
  return R"({"name": ")" + name + R"(", "rect": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
      "anchoredPosition": [100, )" +
         std::to_string(y) + R"(], "sizeDelta": [600, 40]},
    "components": [{"type": "UISettingListItem", "fields": {"soundFxSlider": {"ref": ")" +
         name +
         R"(/Slider"},
      "offImg": {"ref": ")" +
         name + R"(/Off"}, "onImg": {"ref": ")" + name + R"(/On"}, "sliderType": ")" + type +
         R"("}}],
    "children": [
      {"name": "Slider", "rect": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "sizeDelta": [400, 40]},
       "components": [{"type": "Image"}, {"type": "ExtendedSlider"}]},
      {"name": "Off", "rect": {}, "components": [{"type": "Image", "fields": {"raycastTarget": false}}]},
      {"name": "On", "rect": {}, "components": [{"type": "Image", "fields": {"raycastTarget": false}}]}]})";
}

// A button 200 x 100 with its lower-left corner at (x, y).
std::string Button(const std::string& name, int x, int y, const std::string& children = "") {
  // The children are pasted as they stand between the brackets of a JSON array, so several have to
  // be joined by commas by the caller. An empty string gives an empty array.
  return R"({"name": ")" + name + R"(", "rect": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
      "anchoredPosition": [)" +
         std::to_string(x) + ", " + std::to_string(y) + R"(], "sizeDelta": [200, 100]},
    "components": [{"type": "Image"}, {"type": "AnimatedButton"}], "children": [)" +
         children + "]}";
}

// Text and Localize sit on the same object, so a test can read the term from one and the resulting
// words from the other.
std::string Label() {
  return R"({"name": "Label", "rect": {}, "components": [{"type": "Text"}, {"type": "Localize"}]})";
}

// The smallest template that still fills every reference the tests use. The controls stand apart,
// so a pointer aimed at one cannot land on another: the rows are 40 high at y 1500 and 1400, for
// example. The mask's height of 400 decides how far the panel slides. The item template is
// inactive and has z 7, so a test can tell that a copy was switched on and had its position reset.
std::string SettingsPrefab() {
  return R"({"format": 1, "root": {"name": "UISettingDialog", "layer": "UI",
    "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1]},
    "components": [{"type": "Canvas", "fields": {"renderMode": "Camera"}}, {"type": "CanvasScaler"},
      {"type": "UISettingDialog", "fields": {
        "soundFxSliderItem": {"ref": "SoundRow"}, "musicSliderItem": {"ref": "MusicRow"},
        "backBtn": {"ref": "Back"}, "vibrationBtn": {"ref": "Vibration"},
        "onObj": {"ref": "Vibration/On"}, "offObj": {"ref": "Vibration/Off"},
        "languageBtn": {"ref": "Language"}, "languageText": {"ref": "Language/Label"},
        "privacyPolicyBtn": {"ref": "Privacy"}, "termOfServiceBtn": {"ref": "Terms"},
        "languagePanel": {"ref": "Panel"}, "languageMask": {"ref": "Mask"}}}],
    "children": [)" +
         Row("SoundRow", 1500, "SoundFx") + ", " + Row("MusicRow", 1400, "Music") + ", " + Button("Back", 50, 1700) +
         ", " + Button("Vibration", 100, 1200, R"({"name": "On", "rect": {}}, {"name": "Off", "rect": {}})") + ", " +
         Button("Language", 100, 1000, Label()) + ", " + Button("Privacy", 100, 800) + ", " +
         Button("Terms", 400, 800) + R"(,
      {"name": "Mask", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 0], "pivot": [0.5, 0], "sizeDelta": [0, 400]},
       "components": [{"type": "Image"}]},
      {"name": "Panel", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 0], "pivot": [0.5, 0],
         "anchoredPosition": [0, 0], "sizeDelta": [0, 400]},
       "components": [{"type": "UILanguagePanel", "fields": {"itemParent": {"ref": "Panel/Items"},
         "languageItemObj": {"ref": "Panel/Template"}, "backBtn": {"ref": "Panel/Back"},
         "chooseSprite": {"asset": "Chosen"}, "unChooseSprite": {"asset": "NotChosen"}}}],
       "children": [{"name": "Items", "rect": {}},
         {"name": "Template", "active": false, "transform": {"localPosition": [0, 0, 7]},
          "rect": {"sizeDelta": [300, 80]}, "components": [{"type": "Image"}, {"type": "AnimatedButton"}],
          "children": [)" +
         Label() + R"(]},
         )" +
         Button("Back", 800, 300) + R"(]}]}})";
}

// Sets up what the dialog reads when it is shown: the template and its assets, the language
// tables, the page addresses, a user with a stored profile, and music already playing on two
// channels. Tests that need other values change the account or the config before they call
// ShowSettings.
class UISettingDialogTest : public DialogFixture {
 protected:
  UISettingDialogTest() {
    // Without an event system the simulated drags and taps would reach no control.
    engine.Create("EventSystem")->AddComponent<engine::ui::EventSystem>();
    engine.Assets().AddPrefab("UISettingDialog", SettingsPrefab());
    engine.Assets().AddAsset("Chosen", std::make_unique<engine::Sprite>());
    engine.Assets().AddAsset("NotChosen", std::make_unique<engine::Sprite>());
    // Klingon is disabled but has its terms below, so its missing item can come only from the
    // Enabled column and not from a missing translation.
    engine.Assets().AddText("L10nLanguages",
                            "Name,Code,Enabled\nEnglish,en,true\nDeutsch,de,true\nKlingon,tlh,false\n");
    engine.Assets().AddText("L10nTerms",
                            "Term,English,Deutsch,Klingon\nLanguagePanel/English,English,Englisch,a\n"
                            "LanguagePanel/Deutsch,German,Deutsch,b\nLanguagePanel/Klingon,Klingon,Klingonisch,c\n");
    for (const char* name : {"Music_Battle_Background", "Music_Battle_Background_Attack", "ShortMusic_click1"}) {
      engine.Assets().AddAsset(name, std::make_unique<engine::AudioClip>(name, 30.0f));
    }
    // The two addresses differ, so a button wired to the wrong page is noticed.
    engine.Resources().AddText("Settings/GameConfig",
                               R"({"Url_Privacy": "https://pages.example/privacy.html",
                                   "Url_Service": "https://pages.example/service.html"})");

    engine::Ref<engine::SceneObject> client = engine.Create("GameClient");
    user = engine::MakeRef(client->AddComponent<UserComponent>());
    // The component keeps a plain pointer to the fixture's account, which the destructor has to
    // clear again.
    user->AccountInfo = &account;
    // The sound and music volumes differ, so a row that reads or stores the wrong one is caught.
    account.SetSound(0.6f);
    account.SetMusic(0.85f);
    account.SetVibration(true);
    account.SetLanguage(3);
    // Hooked up after the values above are stored, so setting up the profile does not add to the
    // count. Tests still compare with a count taken beforehand, as they may store values
    // themselves.
    account.OnStorageChangedEvent = [this](LocalStorage::StorageBase&) { ++profileChanges; };
    GameClient::SetUser(user);

    audio = engine::MakeRef(engine.Create("Audio")->AddComponent<MusicMannager>());
    audio->Init();
    // Both the main and the copy channel are playing, because the music slider has to reach each
    // of them.
    audio->PlayMusic(AudioType::Music_Battle_Background, true);
    audio->PlayMusic_Copy(AudioType::Music_Battle_Background_Attack, true);
  }
  ~UISettingDialogTest() override {
    // The account is a member here and is destroyed before the base fixture with its engine, so a
    // component that is still alive must not keep pointing at it. The check covers a component
    // that has already gone.
    if (user) user->AccountInfo = nullptr;
  }

  // A function that returns a value cannot use ASSERT, so a failed show is only recorded here.
  // Each test asserts the reference itself before using it.
  engine::Ref<UISettingDialog> ShowSettings() {
    engine::Ref<UISettingDialog> d = DialogUtil::ShowDialog<UISettingDialog>(DialogShowOption::kStack);
    EXPECT_TRUE(d);
    return d;
  }

  // The screen point at `fraction` of the rectangle, through the UI camera.
  Vector2 ScreenOf(const engine::ui::RectTransform& rect, Vector2 fraction = {0.5f, 0.5f}) const {
    const auto corners = rect.WorldCorners();  // bottom-left, top-left, top-right, bottom-right
    // Walks from the bottom-left corner along the bottom and left edges. The fraction is not
    // clamped: (0.5, 0.5) is the centre, while x = -0.5 on the 400 wide slider lies 200 units to
    // the left of it.
    const engine::Vector3 world =
        corners[0] + (corners[3] - corners[0]) * fraction.x + (corners[1] - corners[0]) * fraction.y;
    const engine::Vector3 screen = uiCamera->WorldToScreen(world);
    return {screen.x, screen.y};
  }
  // The cast is unchecked, so it may be used only for components on objects that have a rect, as
  // the controls of the template do.
  static const engine::ui::RectTransform& RectOf(const engine::Component& c) {
    return static_cast<const engine::ui::RectTransform&>(c.GetTransform());
  }
  static bool Active(const engine::Ref<engine::ui::Image>& image) { return image->GetSceneObject().ActiveSelf(); }
  static std::string LabelText(const engine::Ref<engine::Transform>& item) {
    // The label is the first and only child of the item template, so it is child 0 in each copy
    // too.
    return item->GetChild(0).GetComponent<engine::ui::Text>()->text;
  }

  LocalStorage::StorageAccountInfo account;
  int profileChanges = 0;
  engine::Ref<UserComponent> user;
  engine::Ref<MusicMannager> audio;
};

// The template starts with nothing filled in, so everything checked here was set by showing the
// dialog. The music is muted first to cover both states of a row in one test.
TEST_F(UISettingDialogTest, ShowingFillsTheRowsTheSwitchAndTheLabelAndHidesThePanelBelow) {
  account.SetMusic(0.0f);
  // Taken after the music was muted, so any later difference comes from showing the dialog.
  // Filling a slider must not be mistaken for the player moving it.
  const int changes = profileChanges;
  engine::Ref<UISettingDialog> d = ShowSettings();
  ASSERT_TRUE(d);
  UISettingListItem& sound = *d->soundFxSliderItem;
  UISettingListItem& music = *d->musicSliderItem;
  EXPECT_FLOAT_EQ(sound.soundFxSlider->Value(), 0.6f);
  // isOn is true when the row is muted, so a volume of 0.6 gives false and shows the On icon.
  EXPECT_FALSE(sound.isOn);
  EXPECT_TRUE(Active(sound.onImg));
  EXPECT_FALSE(Active(sound.offImg));
  EXPECT_EQ(music.soundFxSlider->Value(), 0.0f);
  EXPECT_TRUE(music.isOn) << "muted";
  // A slider that is set to the value it already has may report no change, so the icons cannot
  // depend on such a report alone.
  EXPECT_TRUE(Active(music.offImg)) << "the muted icon although the slider already showed 0";
  EXPECT_FALSE(Active(music.onImg));
  EXPECT_TRUE(d->onObj->ActiveSelf());
  EXPECT_FALSE(d->offObj->ActiveSelf());
  EXPECT_EQ(d->languageText->GetComponent<engine::l10n::Localize>()->Term(), "LanguagePanel/English");
  EXPECT_EQ(d->languageText->text, "English");
  // The panel waits below by one and a half times the mask's height: 400 x 1.5 = 600. From its
  // template position at y 0 it goes to -600, which is also kept as the start point for later
  // slides.
  EXPECT_EQ(d->offset, 600.0f) << "1.5 x the mask's 400";
  EXPECT_EQ(d->rectTransform->AnchoredPosition(), Vector2(0, -600));
  EXPECT_EQ(d->panelStartPoint, Vector2(0, -600));
  EXPECT_FALSE(d->languageMask->ActiveSelf());
  EXPECT_EQ(profileChanges, changes) << "showing stores nothing";
}

TEST_F(UISettingDialogTest, DraggingTheMusicSliderToZeroSilencesBothChannelsAtOnceAndStoresZero) {
  engine::Ref<UISettingDialog> d = ShowSettings();
  ASSERT_TRUE(d);
  engine.Step();
  const auto& slider = RectOf(*d->musicSliderItem->soundFxSlider);
  // Pressed at the middle and dragged to a point half a slider's width beyond the left end, so the
  // value has to be clamped to 0 and not turn negative.
  engine.Input().Drag(ScreenOf(slider, {0.5f, 0.5f}), ScreenOf(slider, {-0.5f, 0.5f}), 5);
  // The first frame is only the press: 200 of 400 units gives 0.5, already heard and stored before
  // the pointer moves.
  engine.Step(1);
  EXPECT_FLOAT_EQ(audio->_musicAudioSource->Volume(), 0.5f) << "the press moves the music to the pointer";
  EXPECT_FLOAT_EQ(audio->_musicAudioSource_copy->Volume(), 0.5f);
  EXPECT_FLOAT_EQ(account.Music(), 0.5f) << "stored while moving";
  // The rest of the drag. Both channels and the icon have to follow while the pointer is still at
  // work, without waiting for the release.
  engine.Step(5);
  EXPECT_EQ(audio->_musicAudioSource->Volume(), 0.0f);
  EXPECT_EQ(audio->_musicAudioSource_copy->Volume(), 0.0f);
  EXPECT_TRUE(Active(d->musicSliderItem->offImg));
  EXPECT_FALSE(Active(d->musicSliderItem->onImg));
  // Leaves time for the release, after which the volume comes from the stored value. It has to
  // stay at 0 and not jump back to an older one.
  engine.Step(2);
  EXPECT_EQ(account.Music(), 0.0f) << "stored on drag stop";
  EXPECT_EQ(audio->_musicAudioSource->Volume(), 0.0f) << "the stored volume: muted";
  EXPECT_EQ(audio->_musicAudioSource_copy->Volume(), 0.0f);
  // The sound row's value must not be touched by the music row.
  EXPECT_FLOAT_EQ(account.Sound(), 0.6f);
}

TEST_F(UISettingDialogTest, TheSoundSliderLeavesTheMusicAloneAndTheNextSoundPlaysAtItsValue) {
  engine::Ref<UISettingDialog> d = ShowSettings();
  ASSERT_TRUE(d);
  Functions::SliderExtend::ExtendedSlider& slider = *d->soundFxSliderItem->soundFxSlider;
  // Read here instead of being written as a number, since the test only cares that the sound
  // slider leaves it as it was.
  const float copyVolume = audio->_musicAudioSource_copy->Volume();
  slider.SetValue(0.3f);
  EXPECT_FLOAT_EQ(account.Sound(), 0.3f) << "stored while moving";
  // SetValue involves no pointer, so the end of a drag is raised by hand. It must store the same
  // value again and not another.
  slider.DragStop.Invoke(slider.Value());
  EXPECT_FLOAT_EQ(account.Sound(), 0.3f);
  EXPECT_FLOAT_EQ(audio->_musicAudioSource->Volume(), 0.85f);
  EXPECT_EQ(audio->_musicAudioSource_copy->Volume(), copyVolume);
  MusicListener::PlayBtnClick();
  // Sounds take their volume when they are played, so the new 0.3 is seen on the source used for
  // the click and not on the music.
  EXPECT_FLOAT_EQ(audio->_audioSources.back()->Volume(), 0.3f);
  // Reaching 0 without any drag also counts as muting and is stored straight away.
  slider.SetValue(0.0f);
  EXPECT_TRUE(d->soundFxSliderItem->isOn);
  EXPECT_EQ(account.Sound(), 0.0f);
}

TEST_F(UISettingDialogTest, TheVibrationButtonFlipsTheSwitchAndStoresIt) {
  engine::Ref<UISettingDialog> d = ShowSettings();
  ASSERT_TRUE(d);
  // The profile starts with vibration on, so the first press turns it off and the second turns it
  // on again. The two objects swap, so exactly one of them is active after each press.
  d->vibrationBtn->onClick().Invoke();
  EXPECT_FALSE(d->onObj->ActiveSelf());
  EXPECT_TRUE(d->offObj->ActiveSelf());
  EXPECT_FALSE(account.Vibration());
  d->vibrationBtn->onClick().Invoke();
  EXPECT_TRUE(d->onObj->ActiveSelf());
  EXPECT_FALSE(d->offObj->ActiveSelf());
  EXPECT_TRUE(account.Vibration());
}

// An empty config keeps the fixture's addresses, and an empty error means that nothing may be
// logged as an error. The privacy flag picks which of the two buttons is pressed.
struct PageCase {
  std::string name;
  std::string config;
  bool privacy;
  std::vector<std::string> opened;
  std::string error;
};

std::ostream& operator<<(std::ostream& os, const PageCase& c) {
  return os << c.name;
}

class SettingsPageTest : public UISettingDialogTest, public ::testing::WithParamInterface<PageCase> {};

TEST_P(SettingsPageTest, OpensTheConfiguredAddressInTheBrowser) {
  const PageCase& c = GetParam();
  if (!c.config.empty()) {
    // Cleared first because the fixture has already added a text under the same name. This has to
    // happen before the dialog is shown and the button pressed.
    engine.Resources().Clear();
    engine.Resources().AddText("Settings/GameConfig", c.config);
  }
  engine::Ref<UISettingDialog> d = ShowSettings();
  ASSERT_TRUE(d);
  (c.privacy ? d->privacyPolicyBtn : d->termOfServiceBtn)->onClick().Invoke();
  // Compares the whole list of opened addresses, so a press that opens a second page, or an empty
  // address, fails as well.
  EXPECT_EQ(engine::platform::Device::OpenedUrls(), c.opened);
  if (c.error.empty()) {
    EXPECT_EQ(engine.Logs().Count(LogLevel::Error), 0);
  } else {
    EXPECT_TRUE(engine.Logs().Contains(LogLevel::Error, c.error));
  }
}

// The last case has the key with an empty value: nothing is opened and the log names the page that
// lacks an address.
INSTANTIATE_TEST_SUITE_P(
    Pages, SettingsPageTest,
    ::testing::Values(PageCase{"PrivacyPolicy", "", true, {"https://pages.example/privacy.html"}, ""},
                      PageCase{"TermsOfService", "", false, {"https://pages.example/service.html"}, ""},
                      PageCase{"EmptyAddressOpensNothing",
                               R"({"Url_Privacy": ""})",
                               true,
                               {},
                               "UISettingDialog: no address for the privacy-policy page"}),
    [](const auto& p) { return p.param.name; });

TEST_F(UISettingDialogTest, TheLanguagePanelSlidesUpWithAnItemPerEnabledLanguageTheCurrentOneMarked) {
  engine::Ref<UISettingDialog> d = ShowSettings();
  ASSERT_TRUE(d);
  engine.Step();
  // The mask and the items are there as soon as the button is pressed, before a frame passes. Only
  // the slide takes time.
  d->languageBtn->onClick().Invoke();
  EXPECT_TRUE(d->languageMask->ActiveSelf());
  UILanguagePanel& panel = *d->languagePanel;
  ASSERT_EQ(panel.languageItemDic.size(), 2u) << "the disabled language has no item";
  ASSERT_EQ(panel.itemParent->ChildCount(), 2);
  const engine::Ref<engine::Transform> english = panel.languageItemDic.at("English");
  const engine::Ref<engine::Transform> deutsch = panel.languageItemDic.at("Deutsch");
  // A dictionary says nothing of the order on screen, so the order is checked on the children of
  // the parent object.
  EXPECT_EQ(english, engine::MakeRef(panel.itemParent->GetChild(0))) << "in the language list's order";
  EXPECT_TRUE(english->GetSceneObject().ActiveSelf());
  // The template has z 7, so a 0 here shows that the copy's position was reset and not just
  // inherited.
  EXPECT_EQ(english->LocalPosition().z, 0.0f);
  EXPECT_EQ(english->LocalScale(), engine::Vector3::One());
  EXPECT_EQ(LabelText(english), "English");
  // Labels are shown in the current language, so Deutsch reads "German" while English is chosen.
  EXPECT_EQ(LabelText(deutsch), "German") << "the localised name of the language";
  EXPECT_EQ(english->GetComponent<AnimatedButton>()->BtnImage()->sprite, panel.chooseSprite);
  // The current language's item carries the chosen sprite and cannot be pressed again, while the
  // others stay open to a press.
  EXPECT_FALSE(english->GetComponent<AnimatedButton>()->Interactable());
  EXPECT_TRUE(deutsch->GetComponent<AnimatedButton>()->Interactable());

  // The slide takes 0.5 s, which is 30 frames of 1/60 s. Checking after 29 and again after 30 pins
  // down its length and its exact end.
  engine.Step(29);
  EXPECT_LT(d->rectTransform->AnchoredPosition().y, 0.0f) << "still rising after 29 frames";
  engine.Step(1);
  EXPECT_EQ(d->rectTransform->AnchoredPosition(), Vector2(0, 0)) << "up by 600 in 0.5 s";
}

TEST_F(UISettingDialogTest, ChoosingAnotherLanguageRelabelsTheButtonAndKeepsItInTheLocalisationLayerOnly) {
  engine::Ref<UISettingDialog> d = ShowSettings();
  ASSERT_TRUE(d);
  d->languageBtn->onClick().Invoke();
  UILanguagePanel& panel = *d->languagePanel;
  int changes = 0;
  engine::l10n::Localization::LanguageChanged().Add(engine::Delegate<void()>::FromCallable([&changes] { ++changes; }));
  // Counted from here, so that the choice of a language can be shown to store nothing in the
  // profile.
  const int profileBefore = profileChanges;

  // Raised on the event directly and not by a tap, so the result does not rest on the button being
  // disabled. Choosing the current language again must not announce a change.
  panel.languageItemDic.at("English")->GetComponent<AnimatedButton>()->onClick().Invoke();
  EXPECT_EQ(changes, 0) << "the chosen language again changes nothing";

  panel.languageItemDic.at("Deutsch")->GetComponent<AnimatedButton>()->onClick().Invoke();
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(engine::l10n::Localization::CurrentLanguage(), "Deutsch");
  EXPECT_EQ(d->languageText->GetComponent<engine::l10n::Localize>()->Term(), "LanguagePanel/Deutsch");
  EXPECT_EQ(d->languageText->text, "Deutsch");
  // The item's label was made while English was current. It changes from "English" to "Englisch"
  // without the panel being opened again.
  EXPECT_EQ(LabelText(panel.languageItemDic.at("English")), "Englisch") << "every localised text follows";
  // The choice is kept under the localisation layer's own key in the preferences, apart from the
  // account's language, which stays at the fixture's 3.
  EXPECT_EQ(engine.Prefs().GetString(engine::l10n::LocalizationManager::kLanguageKey), "Deutsch");
  EXPECT_EQ(account.Language(), 3) << "the profile's language stays";
  EXPECT_EQ(profileChanges, profileBefore);
  AnimatedButton& en = *panel.languageItemDic.at("English")->GetComponent<AnimatedButton>();
  AnimatedButton& de = *panel.languageItemDic.at("Deutsch")->GetComponent<AnimatedButton>();
  // The mark moves with the choice: the old item gets its plain sprite and can be pressed again,
  // the new one is marked and locked.
  EXPECT_EQ(en.BtnImage()->sprite, panel.unChooseSprite);
  EXPECT_TRUE(en.Interactable());
  EXPECT_EQ(de.BtnImage()->sprite, panel.chooseSprite);
  EXPECT_FALSE(de.Interactable());
  EXPECT_EQ(panel.lastUseLanguage, "Deutsch");

  // Klingon is in the language table but disabled, so it has no item. The call is turned down with
  // a warning and the current language stays.
  panel.ClickSwitchLanguage("Klingon");
  EXPECT_EQ(engine::l10n::Localization::CurrentLanguage(), "Deutsch");
  EXPECT_TRUE(engine.Logs().Contains(LogLevel::Warning, "UILanguagePanel: no item for the language 'Klingon'"));
}

TEST_F(UISettingDialogTest, ThePanelsBackButtonRemovesTheItemsAndSlidesItDown) {
  engine::Ref<UISettingDialog> d = ShowSettings();
  ASSERT_TRUE(d);
  d->languageBtn->onClick().Invoke();
  // Lets the panel rise all the way, so that the way down starts from y 0.
  engine.Step(30);
  UILanguagePanel& panel = *d->languagePanel;
  // Kept apart from the dictionary, which is about to be emptied, to see what becomes of the
  // object itself.
  const engine::Ref<engine::Transform> item = panel.languageItemDic.at("Deutsch");
  panel.backBtn->onClick().Invoke();
  // The dictionary is emptied and the mask hidden at once, but the item objects go only with the
  // next frame. Code that runs in between must not count the children of the parent.
  EXPECT_TRUE(panel.languageItemDic.empty());
  EXPECT_FALSE(d->languageMask->ActiveSelf());
  engine.Step(1);
  EXPECT_FALSE(item) << "destroyed";
  EXPECT_EQ(panel.itemParent->ChildCount(), 0);
  // With the frame already stepped this makes 30, the same 0.5 s as the way up.
  engine.Step(29);
  EXPECT_EQ(d->rectTransform->AnchoredPosition(), Vector2(0, -600));

  // The panel drops its listener when it goes down and adds it again when it is opened. Without
  // the first, each round would add one more listener and a single press would run them all.
  EXPECT_TRUE(panel.backBtn->onClick().Empty()) << "the back button was let go";

  d->languageBtn->onClick().Invoke();
  // Two and not four: opening again starts from an empty dictionary.
  EXPECT_EQ(panel.languageItemDic.size(), 2u) << "opened again";
  EXPECT_FALSE(panel.backBtn->onClick().Empty());
}

TEST_F(UISettingDialogTest, BackLetsTheLobbyDragAgainThenCloses) {
  std::vector<std::string> seen;
  auto& bus = *EventBusObj::Instance()->MyEventBus;
  bus.Subscribe<LobbyDisableDrayEvent>(
      EventBus::EventHandler<LobbyDisableDrayEvent>::FromCallable([&seen](const LobbyDisableDrayEvent& e) {
        // Notes whether the dialog was still showing when the event came, so the one entry proves
        // both that dragging was allowed and that this came before the close.
        seen.push_back(std::string(e.allowDrag ? "allow" : "forbid") +
                       (DialogUtil::IsDialogShowing<UISettingDialog>() ? " while open" : " after close"));
      }));
  engine::Ref<UISettingDialog> d = ShowSettings();
  ASSERT_TRUE(d);
  engine.Step();
  // Drops the entries made by opening, so that the later check sees only the close.
  TakeLog();
  // A real tap through the event system, which also shows that nothing in the template covers the
  // button.
  engine.Input().Tap(ScreenOf(RectOf(*d->backBtn)));
  engine.Step(3);
  EXPECT_EQ(seen, std::vector<std::string>{"allow while open"});
  EXPECT_FALSE(DialogUtil::IsDialogShowing<UISettingDialog>());
  EXPECT_EQ(TakeLog(), std::vector<std::string>{"close:UISettingDialog(Clone)"});
  // The reference turns empty by itself once the object is destroyed, so it must not be used after
  // this point.
  EXPECT_FALSE(d) << "destroyed by the pipeline";
}

TEST_F(UISettingDialogTest, ClosingStopsListeningAndTakesAPanelLeftUpDown) {
  engine::Ref<UISettingDialog> d = ShowSettings();
  ASSERT_TRUE(d);
  d->languageBtn->onClick().Invoke();
  const engine::Ref<engine::Transform> item = d->languagePanel->languageItemDic.at("English");
  // A plain reference for use after Close. It stays usable because the object is not destroyed
  // until a frame is stepped, so everything down to that step has to happen in the same frame.
  UISettingDialog& dialog = *d;
  dialog.Close();
  // The panel was never sent back by its own button, so closing the dialog has to clear its items.
  EXPECT_TRUE(dialog.languagePanel->languageItemDic.empty());
  // The controls still exist and still raise their events, but nothing may reach the account any
  // more: it keeps 0.85 and the vibration stays on.
  dialog.musicSliderItem->soundFxSlider->SetValue(0.1f);
  dialog.vibrationBtn->onClick().Invoke();
  EXPECT_FLOAT_EQ(account.Music(), 0.85f) << "the rows no longer listen";
  EXPECT_TRUE(account.Vibration()) << "nor the buttons";
  engine.Step();
  EXPECT_FALSE(item);
}

}  // namespace
}  // namespace dialogtest
