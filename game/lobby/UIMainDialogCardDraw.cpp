// The card draw of the lobby's main dialog: payment, choice of the unit, its cell reservation,
// the card's two animations and the star flight.
#include <memory>
#include <string>
#include <vector>

#include "engine/log/Debug.h"
#include "engine/log/Format.h"
#include "engine/math/Quaternion.h"
#include "engine/platform/Screen.h"
#include "engine/random/Random.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenApi.h"
#include "engine/ui/RectMath.h"
#include "game/barracks/BarracksManager.h"
#include "game/barracks/EmptyGridData.h"
#include "game/battle/BattleBus.h"
#include "game/config/ConfEarlyStageDrawCard.h"
#include "game/config/ConfRes.h"
#include "game/config/ConfUnitBasic.h"
#include "game/hex/HexGridManager.h"
#include "game/level/GameLevelModule.h"
#include "game/level/GameMapController.h"
#include "game/lobby/BattleDrawCardItem.h"
#include "game/lobby/LobbyKit.h"
#include "game/lobby/UIMainDialog.h"
#include "game/mapgrid/MapGridView.h"
#include "game/presentation/audio/MusicListener.h"
#include "game/presentation/ui/UITips.h"
#include "game/presentation/ui/UITipsContext.h"
#include "game/presentation/ui/UIUtil.h"
#include "game/shell/BIComponent.h"
#include "game/shell/CameraComponent.h"
#include "game/shell/DialogUtil.h"
#include "game/shell/FormatUtils.h"
#include "game/shell/GameClient.h"
#include "game/shell/events/LobbyDisableDrayEvent.h"
#include "game/storage/UserComponent.h"

namespace {

using UIGeneralModule::Util::UIUtil;

// Converts a count of animation frames, at 45 a second, into seconds: Frames(9) is 0.2 and
// Frames(19) is about 0.42.
constexpr float Frames(int n) {
  return static_cast<float>(n) / 45.0f;
}

// The local y the card rises to from below the screen.
constexpr float kCardRestY = 184.0f;

// Without a BI component the event is dropped silently, so a draw never depends on analytics.
void SendAnalytics(std::string_view name, const std::string& args) {
  if (BIComponent* bi = GameClient::BI().Get()) bi->SendEvent(name, args);
}

// A ";"-part as a number; 0 when it does not parse.
int PartValue(std::string_view part) {
  return FormatUtils::TryParseInt(part).value_or(0);
}

// The soldier kinds in table order; empty (logged) when the table cannot be read.
std::vector<int> DrawableKinds() {
  std::vector<int> kinds;
  try {
    for (const auto& row : CsvConfigeData::ConfUnitBasic::GetAll()) {
      if (row->Type == 0) kinds.push_back(row->ID);
    }
  } catch (const ConfLoadError& error) {
    engine::Debug::LogError(std::string("UIMainDialog: ") + error.what());
  }
  return kinds;
}

// A table that cannot be read gives null, which ChooseKind takes as "no early-stage rule" and
// keeps its uniform pick.
std::shared_ptr<ConfEarlyStageDrawCard> EarlyStageRow(int n) {
  try {
    return ConfEarlyStageDrawCard::Get(n);
  } catch (const ConfLoadError& error) {
    engine::Debug::LogError(std::string("UIMainDialog: ") + error.what());
    return nullptr;
  }
}

}  // namespace

void UIMainDialog::OnClickDrawCards() {
  if (isClickStartBattle) return;
  // Checked before CheckResFull, because that call already takes the coins and a draw without a
  // kind could not give anything back.
  if (DrawableKinds().empty()) {
    engine::Debug::LogError("UIMainDialog: ConfUnitBasic has no soldier kind; the draw is refused and nothing is paid");
    return;
  }
  if (CheckResFull(true, DrawPrice)) {
    // Buttons and unit dragging must be switched off before GetUnit runs. When no card can be
    // made, GetUnit reaches FinishWithoutCard in the same call, which switches both on again;
    // disabling them afterwards would leave the lobby locked.
    DisableBtn(false);
    EasyBattleSystem::detail::Publish(LobbyDisableDrayEvent(false));
    GetUnit(DrawLevelRate);
    SendAnalytics("ClickCards", "1");
    return;
  }
  Com::Qarn::Dialogs::DialogUtil::ShowDialog<Tolvex::UITips>(std::make_shared<Tolvex::UITipsContext>(ResNotEnoughTerm),
                                                             Com::Qarn::Dialogs::DialogShowOption::kToast);
  SendAnalytics("ClickCards", "0");
}

// With "1;20" the row is 1 and the amount 20: a profile holding 50 is set to 30 and the result is
// true, while one holding 15 stays untouched and the result is false. A missing or unreadable part
// counts as 0. A missing row or profile is logged and refuses the price.
bool UIMainDialog::CheckResFull(bool isSub, std::string_view res) {
  const std::vector<std::string_view> parts = FormatUtils::Split(res, ';');
  const int rowId = parts.empty() ? 0 : PartValue(parts[0]);
  const int amount = parts.size() < 2 ? 0 : PartValue(parts[1]);
  std::shared_ptr<CsvConfigeData::ConfRes> row;
  try {
    row = CsvConfigeData::ConfRes::Get(rowId);
  } catch (const ConfLoadError& error) {
    engine::Debug::LogError(std::string("UIMainDialog: ") + error.what());
  }
  if (!row) {
    engine::Debug::LogError(engine::Format("UIMainDialog: ConfRes has no row {0}; the price cannot be paid", rowId));
    return false;
  }
  UserComponent* user = GameClient::User().Get();
  if (!user || !user->UserInfo) {
    engine::Debug::LogError("UIMainDialog: no player profile; the price cannot be paid");
    return false;
  }
  const int have = user->GetGoodsCount(row->resID);
  // Leaves early both when the goods are short and when the caller only asks; the profile is
  // changed only below this line.
  if (have < amount || !isSub) return have >= amount;
  user->SetGoodsCount(row->resID, have - amount);
  const GameLevelModule* module = GameLevelModule::Running();
  // Spending is reported as a negative amount, so a price of 20 is sent as "coin:-20"; the level
  // is -1 when no level module is running.
  SendAnalytics("GetRes", engine::Format("level:{0} coin:{1}", module ? module->currentLevelId() : -1, -amount));
  UpdateGoldCount();
  return true;
}

int UIMainDialog::ChooseKind(int n) {
  const std::vector<int> kinds = DrawableKinds();
  if (kinds.empty()) return 0;
  // This uniform pick is the fallback for each later step: a missing row, an empty list of wanted
  // kinds, an empty count result or a load error all leave it in place.
  int kind = kinds[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(kinds.size())))];
  const std::shared_ptr<ConfEarlyStageDrawCard> row = EarlyStageRow(n);
  if (!row || row->ExpectSoldierType.empty()) return kind;
  std::vector<int> wanted;
  for (std::string_view part : FormatUtils::Split(row->ExpectSoldierType, ';')) {
    // Zero is what an unreadable part turns into, so such parts are dropped instead of being asked
    // for as a kind.
    if (const int value = PartValue(part); value != 0) wanted.push_back(value);
  }
  if (wanted.empty()) return kind;
  try {
    const BarracksManager::UnitKindCounts least = BarracksManager::Instance().GetEveryTypeUnitNum(true, wanted);
    if (!least.empty())
      kind = least[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(least.size())))].first;
  } catch (const ConfLoadError& error) {
    engine::Debug::LogError(std::string("UIMainDialog: ") + error.what());
  }
  return kind;
}

// The thresholds are tested in text order against one number from 0 to 99. With "60;90" a 59 gives
// level 1, a 60 gives level 2 and a 95 gives level 3. The lobby's "101" lies above every possible
// number, so its draws are level 1.
int UIMainDialog::DrawLevel(std::string_view rate) {
  std::vector<int> thresholds;
  for (std::string_view part : FormatUtils::Split(rate, ';')) thresholds.push_back(PartValue(part));
  const int r = engine::Random::Range(0, 100);
  for (std::size_t i = 0; i < thresholds.size(); ++i) {
    if (thresholds[i] > r) return static_cast<int>(i) + 1;
  }
  return static_cast<int>(thresholds.size()) + 1;
}

void UIMainDialog::GetUnit(std::string_view rate) {
  UserComponent* user = GameClient::User().Get();
  int n = 1;
  if (user && user->UserInfo) {
    // The counter is raised and saved before the kind is chosen, so a profile with 0 draws looks
    // up early-stage row 1. Without a profile the number stays 1.
    n = user->UserInfo->drawCardTime() + 1;
    user->UserInfo->SetdrawCardTime(n);
  }
  const int kind = ChooseKind(n);
  const int lv = DrawLevel(rate);

  engine::Ref<engine::Transform> star;
  if (engine::Ref<engine::SceneObject> starObject = LobbyKit::InstantiateTemplate(StarAddress, "UIMainDialog")) {
    engine::Transform& t = starObject->GetTransform();
    t.SetParent(GetTransform(), false);
    t.SetLocalPosition(engine::Vector3::Zero());
    t.SetLocalScale(engine::Vector3{StarScale, StarScale, StarScale});
    // The star waits inactive at the dialog's centre. FinishWithoutCard activates it itself when
    // there is no card to do the handover.
    starObject->SetActive(false);
    star = engine::MakeRef(t);
  }

  // The unit joins the barracks before any card exists, so a broken card template cannot lose a
  // paid unit. Its id is also needed for the cell reservation that follows.
  const int id = BarracksManager::Instance().AddBarracksUnit(kind, lv);
  const EmptyGridData target = JudgeHaveEmpty(id);

  engine::Ref<engine::SceneObject> cardObject = LobbyKit::InstantiateTemplate(CardAddress, "UIMainDialog");
  engine::Ref<BattleDrawCardItem> item =
      cardObject ? cardObject->GetComponent<BattleDrawCardItem>() : engine::Ref<BattleDrawCardItem>();
  // A missing template and a template without the component end the same way: the half-made object
  // is destroyed and the star flies at once.
  if (!item) {
    if (cardObject) {
      engine::Debug::LogError(std::string("UIMainDialog: the template \"") + CardAddress +
                              "\" has no BattleDrawCardItem; the drawn unit goes straight to its place");
      engine::Destroy(*cardObject);
    }
    FinishWithoutCard(id, target.position, target.haveEmpty, star);
    return;
  }
  // Must be set before SingleCardFlyAnim, which finds the card through this field and does nothing
  // when it is empty.
  singleCard = item;
  item->InitCard(kind, lv, id, target.position, target.haveEmpty, star,
                 [this](int uniqueId, engine::Vector3 point, bool haveEmpty, engine::Ref<engine::Transform> flying) {
                   FlyStar(uniqueId, point, haveEmpty, std::move(flying));
                 });
  // The parent comes before the animation, because the start position, the rise and the scale are
  // all local to the dialog.
  cardObject->GetTransform().SetParent(GetTransform(), false);
  SingleCardFlyAnim();
  UIUtil::SetUiActive(backPnel, true);
}

// The target starts as the lineup button's position, or the dialog's own without a button, and is
// replaced only when a free cell can be projected. Without a map or a free cell the result says so
// and nothing is reserved.
EmptyGridData UIMainDialog::JudgeHaveEmpty(int uniqueId) {
  engine::Vector3 point = lineupEditBtn ? lineupEditBtn->GetTransform().Position() : GetTransform().Position();
  GameMapController* map = GameMapController::OfLevel();
  MapGridView* cell = map ? map->GetFreeGridView() : nullptr;
  if (!cell) return EmptyGridData(false, point);
  const CameraComponent* cameras = GameClient::Camera().Get();
  const engine::Camera* mainCamera = cameras ? cameras->MainCamera().Get() : nullptr;
  const engine::Camera* uiCamera = cameras ? cameras->UICamara().Get() : nullptr;
  const auto* plane = dynamic_cast<const engine::ui::RectTransform*>(&GetTransform());
  if (mainCamera && plane) {
    // The cell lives in the 3D scene and the star in the dialog, so the cell's position goes
    // through the main camera to the screen and from there onto the dialog's plane. If that
    // projection fails, the button's position stays.
    const engine::Vector3 screen = mainCamera->WorldToScreen(cell->GetTransform().Position());
    point = engine::ui::RectMath::ScreenToWorldInRect(*plane, {screen.x, screen.y}, uiCamera).value_or(point);
  } else {
    engine::Debug::LogWarning("UIMainDialog: no main camera; the star flies to the lineup button");
  }
  // The cell is taken at draw time, not at landing: FlyStar enables the draw button while the star
  // is still in the air, so another draw may start before this one lands. The matching
  // LineUpUnitRefreshShow call waits for LandStar.
  BarracksManager::Instance().LineUpUnitRefreshData(uniqueId, cell->HexPos);
  HexGridManager::SetGridIsReachable(cell->HexPos, 1000);
  return EmptyGridData(true, point);
}

void UIMainDialog::SingleCardFlyAnim() {
  BattleDrawCardItem* item = singleCard.Get();
  if (!item) return;
  engine::Transform& c = item->GetTransform();
  card = engine::MakeRef(c);
  const auto* drawRect =
      drawCardsBtn ? dynamic_cast<const engine::ui::RectTransform*>(&drawCardsBtn->GetTransform()) : nullptr;
  const float buttonY = drawRect ? drawRect->AnchoredPosition().y : 0.0f;
  // Starts half a screen below the centre, shifted by the draw button's anchored y: a height of
  // 1920 and a button y of 200 give -960 - 200 = -1160.
  c.SetLocalPosition({0.0f, -0.5f * static_cast<float>(engine::platform::Screen::Height()) - buttonY, 0.0f});
  c.SetLocalRotation(engine::Quaternion(-60.0f, 0.0f, 0.0f, 0.0f));
  c.SetLocalScale(engine::Vector3{0.2f, 0.2f, 0.2f});
  MusicListener::PlayDrawCardMove();
  flySeq.Kill();
  flySeq = engine::tween::NewSequence();
  // The three tweens start together and the scale is the longest, so SingleCardShowAnim begins
  // after 19 frames, two frames after the rise has ended. The link to the dialog matters because
  // the completion uses `this`.
  flySeq.Append(engine::tween::MoveLocalY(c, kCardRestY, Frames(17)))
      .Join(engine::tween::RotateLocalEuler(c, engine::Vector3::Zero(), Frames(10)))
      .Join(engine::tween::Scale(c, 0.85f, Frames(19)))
      .LinkTo(*this)
      .OnComplete([this] { SingleCardShowAnim(); });
}

void UIMainDialog::SingleCardShowAnim() {
  BattleDrawCardItem* item = singleCard.Get();
  if (!item) return;
  engine::Transform& c = item->GetTransform();
  // Read once, after the rise, so all three moves share one base. From 184 the card goes up to
  // 229, back to 199 and then down to 0, in 13 + 3 + 3 = 19 frames.
  const float y0 = c.LocalPosition().y;
  showSeq.Kill();
  showSeq = engine::tween::NewSequence();
  showSeq.Append(engine::tween::MoveLocalY(c, y0 + 45.0f, Frames(13)))
      .Append(engine::tween::MoveLocalY(c, y0 + 15.0f, Frames(3)))
      .Append(engine::tween::MoveLocalY(c, y0 - kCardRestY, Frames(3)));
  struct ScaleStep {
    int at;
    engine::Vector3 scale;
    int frames;
  };
  // Each step starts on the frame where the previous one ends (0+3=3, 3+3=6, 6+2=8 and so on), and
  // the last ends on frame 16. A changed length must shift the start of all later steps, or two
  // scale tweens overlap.
  static constexpr ScaleStep kSteps[] = {
      {0, {0.6f, 0.97f, 0.0f}, 3}, {3, {0.05f, 1.53f, 0.0f}, 3}, {6, {0.1f, 1.5f, 0.0f}, 2},
      {8, {0.48f, 1.3f, 0.0f}, 1}, {9, {1.05f, 1.3f, 0.0f}, 3},  {12, {1.0f, 1.45f, 0.0f}, 2},
      {14, {1.0f, 1.0f, 1.0f}, 2},
  };
  for (const ScaleStep& step : kSteps)
    showSeq.Insert(Frames(step.at), engine::tween::Scale(c, step.scale, Frames(step.frames)));
  // The callbacks hold their own reference to this card, so they do not touch a later one if
  // singleCard has changed, and they skip a card that is gone.
  engine::Ref<BattleDrawCardItem> shown = singleCard;
  // Frame 6 is where the card is narrowest, with an x scale of 0.05, so the back disappears while
  // it is hardly visible and the card seems to turn over.
  showSeq.InsertCallback(Frames(6), [shown] {
    if (BattleDrawCardItem* i = shown.Get()) UIUtil::SetUiActive(i->cardBack, false);
  });
  // Frame 19 is the end of the last move, so the sound and PlayBoard come when the card has
  // settled.
  showSeq.InsertCallback(Frames(19), [shown] {
    MusicListener::PlayGetDrawCard();
    if (BattleDrawCardItem* i = shown.Get()) i->PlayBoard();
  });
  showSeq.LinkTo(*this);
}

void UIMainDialog::FinishWithoutCard(int uniqueId, engine::Vector3 target, bool haveEmpty,
                                     engine::Ref<engine::Transform> star) {
  // Nothing else has activated the star on this path, and it would fly unseen.
  if (engine::Transform* s = star.Get()) s->GetSceneObject().SetActive(true);
  FlyStar(uniqueId, target, haveEmpty, std::move(star));
  EasyBattleSystem::detail::Publish(LobbyDisableDrayEvent(true));
}

void UIMainDialog::FlyStar(int uniqueId, engine::Vector3 target, bool haveEmpty, engine::Ref<engine::Transform> star) {
  // The backdrop and the buttons are released when the flight begins, not when it ends, and also
  // when there is no star.
  UIUtil::SetUiActive(backPnel, false);
  DisableBtn(true);
  engine::Transform* s = star.Get();
  if (!s) {
    LandStar(uniqueId, haveEmpty, {}, 0.0f);
    return;
  }
  // A distance of 30 units gives 0.5 seconds. The hop and the pause add 0.4, so the star lands
  // after 0.9 seconds in all.
  const float duration = engine::Vector3::Distance(s->Position(), target) / StarSpeed;
  const int a = engine::Random::Range(5, 100);
  const int b = engine::Random::Range(5, 45);
  const engine::Vector3 from = s->LocalPosition();
  // The star first hops 5 to 99 to the left and 5 to 44 up. Then x and y run as separate tweens
  // with different easing and x finishes at 90 percent of the time, which bends the path into a
  // curve.
  engine::tween::NewSequence()
      .Append(engine::tween::JumpLocal(*s, {from.x - static_cast<float>(a), from.y + static_cast<float>(b), from.z},
                                       100.0f, 1, 0.2f))
      .Interval(0.2f)
      .Append(engine::tween::MoveX(*s, target.x, 0.9f * duration).Ease(engine::tween::Ease::OutCubic))
      .Join(engine::tween::MoveY(*s, target.y, duration).Ease(engine::tween::Ease::Linear))
      .LinkTo(*this)
      .OnComplete([this, uniqueId, haveEmpty, star, duration] { LandStar(uniqueId, haveEmpty, star, duration); });
}

void UIMainDialog::LandStar(int uniqueId, bool haveEmpty, engine::Ref<engine::Transform> star, float duration) {
  // With a reserved cell the unit appears only after the star has shrunk away, or at once without
  // a star. The red dot needs no refresh here, since a lined-up unit is not counted by it.
  if (haveEmpty) {
    engine::Transform* s = star.Get();
    if (!s) {
      BarracksManager::Instance().LineUpUnitRefreshShow(uniqueId);
      return;
    }
    engine::tween::Scale(*s, 0.0f, duration).Ease(engine::tween::Ease::Linear).OnComplete([uniqueId, star] {
      BarracksManager::Instance().LineUpUnitRefreshShow(uniqueId);
      if (engine::Transform* landed = star.Get()) engine::Destroy(landed->GetSceneObject());
    });
    return;
  }
  // Stops a tween still running on the dot before the delayed refresh below touches it.
  if (engine::SceneObject* dot = lineUpRedPoint.Get()) engine::tween::KillByTarget(dot->GetTransform());
  if (AnimatedButton* button = lineupEditBtn.Get()) {
    engine::tween::PunchScale(button->GetTransform(), engine::Vector3{0.1f, 0.1f, 0.1f}, 2, 0.0f, 0.3f);
  }
  if (engine::Transform* s = star.Get()) engine::Destroy(s->GetSceneObject());
  // Runs on unscaled time, so a changed game speed does not stretch the delay, and is linked to
  // the dialog because the callback uses it.
  engine::tween::CallAfter(
      RedPointDelay, [this] { FlushRedPoint(); }, engine::TimeBase::Unscaled)
      .LinkTo(*this);
}
