/*
 * Spreads the spawning of unit models over several updates. LoadUnit puts a request and its
 * completion in the process-wide ToLoadDic; OnUpdate, while the loader is on, lets GenUnits take a
 * batch from the front, acquire a pooled model for each and call the completion with it. Init and
 * OnClose both empty the shared queue, so requests must be queued after Init.
 */
#include "game/battle/UnitLoader.h"

#include <exception>
#include <vector>

#include "engine/core/Lifecycle.h"
#include "engine/log/Debug.h"
#include "game/barracks/BarracksManager.h"
#include "game/battle/UnitComponent.h"
#include "game/shell/MonoReferencePoolManager.h"

namespace EasyBattleSystem::Proxy {

UnitLoader::Queue UnitLoader::ToLoadDic;

namespace {

[[maybe_unused]] const bool kResetHooked = engine::Lifecycle::OnReset([] { UnitLoader::ToLoadDic.Clear(); });

}  // namespace

std::string UnitLoader::ModelAddress(int baseId, int lv) {
  // This kind shares one model across levels: level 5 still gives Unit_101601, where the general
  // rule would give Unit_101605.
  if (baseId == BarracksManager::ExemptBaseID) return "Unit_101601";
  Data::CreateParams key;
  key.BaseId = baseId;
  key.Lv = lv;
  return "Unit_" + std::to_string(key.UnitKey());
}

void UnitLoader::Init(int frameThreadLoadNum) {
  ThreadNum = frameThreadLoadNum;
  ToLoadDic.Clear();
}

void UnitLoader::OnClose() {
  ToLoadDic.Clear();
  isOn = false;
}

void UnitLoader::LoadUnit(const Data::CreateParams& createInfo, LoadedCall loadedCall) {
  if (!ToLoadDic.Add(createInfo, std::move(loadedCall)))
    engine::Debug::LogError("UnitLoader: an equal request is already queued (unit " +
                            std::to_string(createInfo.UniqueID()) + ", kind " + std::to_string(createInfo.BaseId) +
                            "); the second is refused");
}

void UnitLoader::OnUpdate() {
  if (isOn && !ToLoadDic.Empty()) GenUnits();
}

void UnitLoader::GenUnits() {
  // The slots served this time, in queue order; removed once all are served.
  std::vector<std::size_t> served;
  // Completions run on copies, so one that queues further units cannot disturb the entries being
  // served.
  std::vector<Queue::Entry> requests;
  // With ThreadNum 20 and 25 requests pending, 20 are served now and 5 wait for the next update; 0
  // or less serves none.
  for (auto it = ToLoadDic.begin(); it != ToLoadDic.end() && static_cast<int>(served.size()) < ThreadNum; ++it) {
    served.push_back(it.Slot());
    requests.push_back(*it);
  }
  for (const Queue::Entry& request : requests) {
    const Data::CreateParams& info = request.first;
    engine::Ref<UnitComponent> model =
        MonoReferencePoolManager::Instance().Acquire<UnitComponent>(ModelAddress(info.BaseId, info.Lv));
    // The slot is already in `served`, so a request without a model is removed too and not
    // retried.
    if (!model) continue;
    try {
      request.second(*model);
    } catch (...) {
      // One request's failure (a unit without its table rows) drops only that request.
      engine::Debug::LogException(std::current_exception());
    }
  }
  for (const std::size_t slot : served) ToLoadDic.RemoveSlot(slot);
}

}  // namespace EasyBattleSystem::Proxy
