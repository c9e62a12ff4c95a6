#pragma once
// The queue of unit spawn requests: while on, each update serves at most ThreadNum of them, in
// queue order, taking each model from the scene-object pool of "Unit_{key}" and handing it to
// the request's completion.

#include <string>

#include "engine/core/Delegate.h"
#include "game/battle/CreateParams.h"
#include "game/battle/SlotDictionary.h"

class UnitComponent;

namespace EasyBattleSystem::Proxy {

class UnitLoader {
 public:
  using LoadedCall = engine::Delegate<void(UnitComponent&)>;
  using Queue = SlotDictionary<Data::CreateParams, LoadedCall, Data::CreateParamsHash>;

  // The pending requests with their completions (process-wide; emptied by a reset).
  static Queue ToLoadDic;

  // Most requests served per update.
  int ThreadNum = 20;
  // Serves only while on.
  bool isOn = false;

  UnitLoader() = default;

  // ThreadNum = frameThreadLoadNum; a new empty queue.
  void Init(int frameThreadLoadNum);
  void OnStart() { isOn = true; }
  // Drops every pending request; off.
  void OnClose();
  // Queues a request; one equal to a pending request is refused (logged).
  static void LoadUnit(const Data::CreateParams& createInfo, LoadedCall loadedCall);
  // While on, with requests pending: GenUnits().
  void OnUpdate();
  // Serves up to ThreadNum requests in queue order; a request whose model cannot be had is
  // dropped without its completion.
  void GenUnits();

  // "Unit_{BaseId * 100 + Lv}"; "Unit_101601" for kind 1016 at any level.
  static std::string ModelAddress(int baseId, int lv);
};

}  // namespace EasyBattleSystem::Proxy
