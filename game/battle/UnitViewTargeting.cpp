// The combat rules of a unit: which enemy it chooses, when that enemy is in reach, and what one
// attack does on its hit frame.

#include <cmath>
#include <cstdint>
#include <deque>
#include <limits>
#include <unordered_map>

#include "engine/core/Lifecycle.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/Transform.h"
#include "game/battle/BattleWorld.h"
#include "game/battle/EmAttackType.h"
#include "game/battle/HexGridWatch.h"
#include "game/battle/NavAgent.h"
#include "game/battle/RosterWatch.h"
#include "game/battle/UnitAgent.h"
#include "game/battle/UnitBulletItem.h"
#include "game/battle/UnitComponent.h"
#include "game/battle/UnitView.h"
#include "game/hex/HexGridManager.h"
#include "game/hex/HexPathNode.h"
#include "game/mapgrid/MapGridView.h"

namespace EasyBattleSystem {

namespace {

constexpr float kTinyLength = 0.00001f;
// The cells around the target that an area attack may reach.
constexpr int kAreaRange = 2;

// `v` normalised; zero when shorter than kTinyLength.
engine::Vector3 Direction(engine::Vector3 v) {
  const float length = v.Magnitude();
  return length < kTinyLength ? engine::Vector3::Zero() : v / length;
}

// The angle in degrees between two directions; 0 when either is zero.
float AngleBetween(engine::Vector3 a, engine::Vector3 b) {
  const float la = a.Magnitude();
  const float lb = b.Magnitude();
  if (la == 0.f || lb == 0.f) return 0.f;
  float cos = engine::Vector3::Dot(a, b) / (la * lb);
  cos = cos < -1.f ? -1.f : (cos > 1.f ? 1.f : cos);
  return std::acos(cos) * 57.29578f;
}

// The square of HorizontalDistance.
float HorizontalSquaredDistance(engine::Vector3 self, engine::Vector3 other) {
  return (self - engine::Vector3{other.x, self.y, other.z}).SqrMagnitude();
}

// Distance ignoring height: `other` taken at `self`'s height.
float HorizontalDistance(engine::Vector3 self, engine::Vector3 other) {
  return std::sqrt(HorizontalSquaredDistance(self, other));
}

bool IsLivingAgent(const std::shared_ptr<UnitAgent>& agent) {
  return agent && agent->Data() && !agent->IsDead();
}

// A living enemy as the kept list holds it: the registry's agent and the view it is placed by.
struct Candidate {
  const std::shared_ptr<UnitAgent>* agent;
  // The agent's Owner() when the list was made (null: placed at its deadPos) and the owner's
  // navigation agent. Both move only with the roster, so they hold while the list does.
  const UnitView* owner;
  const NavAgent* nav;
  // The owner's world position as last read (see CandidateSet::ReadPositions).
  mutable engine::Vector3 position{};

  // What UnitAgent::GridPos() answers for it, without the owner's look-up.
  engine::Vector2Int GridPos() const { return nav ? nav->HexPos : engine::Vector2Int{-1, -1}; }
};

using CandidateList = std::vector<Candidate>;

// The living enemies of one camp, with their world positions read once while no unit's world
// placement was dropped (their transforms are watched): the nearest-enemy pass of every idle
// unit then reads a packed list.
struct CandidateSet {
  CandidateList list;
  mutable std::uint64_t placement = ~std::uint64_t{0};

  // What UnitAgent::Position() answers for candidate `i` (the positions read, see ReadPositions).
  engine::Vector3 Position(std::size_t i) const {
    const Candidate& c = list[i];
    return c.owner ? c.position : (*c.agent)->deadPos;
  }
  void ReadPositions() const {
    const std::uint64_t before = engine::Transform::WatchedPlacementVersion();
    if (placement == before) return;
    for (const Candidate& c : list)
      if (c.owner) c.position = c.owner->GetTransform().Position();
    // A read that dropped another watched placement leaves the positions to be read again.
    const std::uint64_t after = engine::Transform::WatchedPlacementVersion();
    placement = after == before ? after : ~std::uint64_t{0};
  }
};

// Every living registered unit of another camp, in the registry's order (the registry's agents,
// not owned). Kept per camp while the registry, the roster and the hierarchy (a view destroyed)
// are as they were: every idle unit asks each frame, and the answer rarely changes.
const CandidateSet& Candidates(const BattleWorld* world, const UnitAgent& self) {
  static const CandidateSet none;
  if (!world || !self.Data()) return none;
  struct Kept {
    const BattleWorld* world = nullptr;
    EmCampType camp{};
    std::uint64_t registry = 0;
    std::uint64_t roster = 0;
    std::uint64_t hierarchy = 0;
    CandidateSet set;
  };
  static std::deque<Kept> kept;  // lists stay in place as camps are added
  static const bool hooked = engine::Lifecycle::OnReset([] { kept.clear(); });
  (void)hooked;
  const EmCampType camp = self.Data()->CampType();
  const std::uint64_t registry = world->UnitsDic.Version();
  const std::uint64_t roster = RosterVersion();
  const std::uint64_t hierarchy = engine::Transform::HierarchyVersion();
  Kept* entry = nullptr;
  for (Kept& k : kept)
    if (k.camp == camp) entry = &k;
  if (!entry) {
    entry = &kept.emplace_back();
    entry->camp = camp;
  }
  if (entry->world == world && entry->registry == registry && entry->roster == roster && entry->hierarchy == hierarchy)
    return entry->set;
  CandidateList& list = entry->set.list;
  list.clear();
  for (const auto& e : world->UnitsDic) {
    const UnitView* view = e.second.Get();
    if (!view) continue;
    const std::shared_ptr<UnitAgent>& agent = view->Agent();
    if (!IsLivingAgent(agent) || agent->Data()->CampType() == camp) continue;
    const UnitView* owner = agent->Owner();
    if (owner) owner->GetTransform().WatchPlacement();
    list.push_back({&agent, owner, owner ? owner->Nav().get() : nullptr});
  }
  entry->set.placement = ~std::uint64_t{0};
  entry->world = world;
  entry->registry = registry;
  entry->roster = roster;
  entry->hierarchy = hierarchy;
  return entry->set;
}

// The candidate nearest `self` ignoring height; the earlier one on ties.
std::shared_ptr<UnitAgent> Nearest(engine::Vector3 self, const CandidateSet& candidates) {
  float bestDistance = 2147483648.f;
  float bestSquared = std::numeric_limits<float>::infinity();
  const std::shared_ptr<UnitAgent>* best = nullptr;
  candidates.ReadPositions();
  for (std::size_t i = 0; i < candidates.list.size(); ++i) {
    const float squared = HorizontalSquaredDistance(self, candidates.Position(i));
    // The root never falls as its square grows: no square below the best's, no nearer unit.
    if (!(squared < bestSquared)) continue;
    const float d = std::sqrt(squared);
    if (d < bestDistance) {
      bestDistance = d;
      bestSquared = squared;
      best = candidates.list[i].agent;
    }
  }
  return best ? *best : nullptr;
}

// Node counts of exact paths by (start, goal), kept while the grid stays as it was when they were
// found (HexGridVersion). Idle melee units ask for the same paths frame after frame, in the same
// order: each start also keeps the goals it was last asked for, by position in the question, so
// that a repeated question needs no lookup.
class PathCountCache {
 public:
  // The goal asked for at one position of a start's question, and its count.
  struct Asked {
    engine::Vector2Int goal;
    int count;
  };

  static PathCountCache& Instance() {
    static PathCountCache cache;
    static const bool hooked = engine::Lifecycle::OnReset([] { Instance().Clear(); });
    (void)hooked;
    return cache;
  }

  // Forgets every count when the grid differs from the one they were found on.
  void Validate() {
    const std::uint64_t version = HexGridVersion();
    if (version == version_) return;
    version_ = version;
    counts_.clear();
    questions_.clear();
  }

  // The goals last asked for from `start`, by position; valid until the next Validate().
  std::vector<Asked>& Question(engine::Vector2Int start) { return questions_[start]; }

  // The node count of the exact path (start cell left out) from `nav`'s cell to `goal`; -1
  // when none exists.
  int Count(const NavAgent& nav, engine::Vector2Int goal) {
    const CellPair key{nav.HexPos, goal};
    if (const auto it = counts_.find(key); it != counts_.end()) return it->second;
    const std::optional<HexPath> path = nav.GetPathByTarget(goal);
    const int count = path ? static_cast<int>(path->size()) : -1;
    counts_.emplace(key, count);
    return count;
  }

  // Count() for the goal at `position` of `question` (a start's question from Question(), asked
  // from `nav`'s cell), remembered there.
  int CountAt(std::vector<Asked>& question, std::size_t position, const NavAgent& nav, engine::Vector2Int goal) {
    if (position < question.size()) {
      Asked& asked = question[position];
      if (!(asked.goal == goal)) asked = {goal, Count(nav, goal)};
      return asked.count;
    }
    question.push_back({goal, Count(nav, goal)});
    return question.back().count;
  }

  void Clear() {
    version_ = 0;
    counts_.clear();
    questions_.clear();
  }

 private:
  struct CellHash {
    std::size_t operator()(engine::Vector2Int c) const {
      return static_cast<std::size_t>((std::uint64_t{static_cast<std::uint32_t>(c.x)} << 32) ^
                                      static_cast<std::uint32_t>(c.y));
    }
  };

  std::uint64_t version_ = 0;
  std::unordered_map<CellPair, int, CellPairHash> counts_;
  std::unordered_map<engine::Vector2Int, std::vector<Asked>, CellHash> questions_;
};

}  // namespace

std::shared_ptr<UnitAgent> UnitView::GetTarget() {
  const auto& basic = agent_ ? agent_->BasicModel() : nullptr;
  if (basic && basic->AtkType == static_cast<int>(EmAttackType::Melee)) return FindTargetByGirdDistance();
  return FindTargetByRange();
}

bool UnitView::RefreshTarget() {
  targetAgent_ = GetTarget();
  return targetAgent_ != nullptr;
}

std::shared_ptr<UnitAgent> UnitView::FindTargetByGirdDistance() {
  if (!agent_ || !nav_) return nullptr;
  int bestCount = std::numeric_limits<int>::max();
  const std::shared_ptr<UnitAgent>* best = nullptr;
  PathCountCache& paths = PathCountCache::Instance();
  paths.Validate();
  std::vector<PathCountCache::Asked>& question = paths.Question(nav_->HexPos);
  const CandidateSet& candidates = Candidates(battleWorld, *agent_);
  for (std::size_t i = 0; i < candidates.list.size(); ++i) {
    const Candidate& candidate = candidates.list[i];
    const int count = paths.CountAt(question, i, *nav_, candidate.GridPos());
    if (count >= 0 && count < bestCount) {
      bestCount = count;
      best = candidate.agent;
    }
  }
  if (best) return *best;
  // No enemy can be reached: the nearest one in a straight line (every candidate was unreachable).
  return Nearest(agent_->Position(), candidates);
}

std::shared_ptr<UnitAgent> UnitView::FindTargetByRange() {
  if (!agent_) return nullptr;
  return Nearest(agent_->Position(), Candidates(battleWorld, *agent_));
}

bool UnitView::CheckTargetInAtkRange() {
  if (IsTargetNull() || !agent_ || !agent_->BasicModel()) return false;
  const auto& basic = agent_->BasicModel();
  const float d = HorizontalDistance(agent_->Position(), targetAgent_->Position());
  if (basic->AtkType != static_cast<int>(EmAttackType::Melee)) return basic->AtkRange >= d;
  if (!(basic->AtkRange >= d) || !nav_) return false;
  HexPathNode* self = nav_->HexNode();
  const HexPathNode* target = nav_->GetHexPathNode(targetAgent_->GridPos());
  if (!self || !target) return false;
  for (const HexPathNode* neighbour : self->FindNeighbors())
    if (neighbour == target) return true;
  return false;
}

bool UnitView::CheckTargetGridInAtkRange() {
  if (IsTargetNull() || !agent_ || !agent_->BasicModel() || !nav_) return false;
  const MapGridView* targetTile = nav_->GetHexGridView(targetAgent_->GridPos());
  const MapGridView* selfTile = nav_->GetHexGridView(nav_->HexPos);
  if (!targetTile || !selfTile) return false;
  const float d = engine::Vector3::Distance(targetTile->GetTransform().Position(), selfTile->GetTransform().Position());
  return agent_->BasicModel()->AtkRange >= d;
}

std::vector<std::shared_ptr<UnitAgent>> UnitView::CalculateAttackRadioByGrids() {
  std::vector<std::shared_ptr<UnitAgent>> hit;
  if (!targetAgent_) return hit;
  hit.push_back(targetAgent_);
  const auto& basic = agent_ ? agent_->BasicModel() : nullptr;
  if (!basic || basic->AffectedNum <= 1 || !nav_ || !battleWorld || !agent_->Data()) return hit;
  const std::size_t most = static_cast<std::size_t>(basic->AffectedNum);
  const engine::Vector2Int targetCell = targetAgent_->GridPos();
  const engine::Vector3 targetPos = targetAgent_->Position();
  const engine::Vector3 dir = Direction(targetPos - agent_->Position());
  const float halfAngle = basic->TriggerAngle * 0.5f;
  const EmCampType camp = agent_->Data()->CampType();
  for (const engine::Vector2Int cell : nav_->FindAimNodeRange(targetCell, kAreaRange)) {
    if (cell == targetCell) continue;
    const MapGridView* tile = nav_->GetHexGridView(cell);
    if (!tile) continue;
    const engine::Vector3 v = Direction(tile->GetTransform().Position() - targetPos);
    if (!(std::fabs(AngleBetween(dir, v)) < halfAngle)) continue;
    std::shared_ptr<UnitAgent> standing = battleWorld->GetUnitAgentByHexPos(cell);
    if (!standing || !standing->Data() || standing->Data()->CampType() == camp) continue;
    hit.push_back(std::move(standing));
    if (hit.size() >= most) break;
  }
  return hit;
}

void UnitView::DealDeductTargetsHealth() {
  if (!agent_ || !agent_->Data()) return;
  const int atk = agent_->Data()->Atk();
  const int atkType = agent_->BasicModel() ? agent_->BasicModel()->AtkType : 0;
  for (const std::shared_ptr<UnitAgent>& victim : CalculateAttackRadioByGrids())
    victim->HpDeduct(atk, agent_->AgentID(), atkType);
}

void UnitView::AttackDamage() {
  if (!agent_ || !agent_->BasicModel() || !agent_->Data()) return;
  if (agent_->BasicModel()->AtkType != static_cast<int>(EmAttackType::Melee)) {
    if (!targetAgent_) return;
    SetLookAt(targetAgent_->Position());
    const std::vector<std::shared_ptr<UnitAgent>> targets = CalculateAttackRadioByGrids();
    engine::Vector3 start = GetTransform().Position();
    engine::Quaternion rotation = GetTransform().Rotation();
    if (const UnitComponent* model = modelComponent_.Get(); model && model->bulletHolderNode) {
      start = model->bulletHolderNode->Position();
      rotation = model->bulletHolderNode->Rotation();
    }
    if (!battleWorld) return;
    for (std::size_t i = 0; i < targets.size(); ++i)
      battleWorld->GenOneBullet(agent_, targets[i], start, rotation, static_cast<float>(i) * 0.05f).Forget();
    return;
  }
  if (!CheckTargetInAtkRange()) return;
  agent_->RageChange(agent_->Data()->Atk());
  DealDeductTargetsHealth();
}

void UnitView::SetLookAt(engine::Vector3 lookPos) {
  engine::Transform& transform = GetTransform();
  const engine::Vector3 position = transform.Position();
  const engine::Vector3 flat{lookPos.x, position.y, lookPos.z};
  // Nothing to face when the point is straight above or below.
  if ((flat - position).SqrMagnitude() < kTinyLength * kTinyLength) return;
  transform.LookAt(flat, engine::Vector3::Up());
}

void UnitView::SetTargetNull() {
  targetAgent_ = nullptr;
}

bool UnitView::IsTargetNull() const {
  return !targetAgent_ || targetAgent_->IsDead();
}

}  // namespace EasyBattleSystem
