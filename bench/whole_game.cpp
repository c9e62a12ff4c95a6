// The whole game headless, side by side:
// - a 30 v 30 battle on fixture tables (melee, ranged, a hero and a building on each side), from
//   its begin to its end, as game seconds simulated per wall second (target: at least 500);
// - the start-up from the engine's making to the first lobby with both lobby dialogs shown
//   (target: at most 100 ms);
// - the resident peak of the headless road, the game binary run as a child (target: below 64 MB);
// - 1,000 battles in a row in one process (lobby, battle, settlement, lobby): resident memory
//   after the last against after the 10th (target: within 5 %), bytes per battle, and what of the
//   fight was left behind.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "apps/game/GameHost.h"
#include "apps/game/ScriptedRoad.h"
#include "apps/game/TypeSetup.h"
#include "engine/test/TempFolder.h"
#include "tests/e2e/FightData.h"
#include "game/battle/BattleWorld.h"
#include "game/level/GameBattleController.h"
#include "game/level/GameLevelModule.h"
#include "game/shell/GameClient.h"
#include "game/shell/LevelComponent.h"
#include "game/shell/events/OnUIDialogOpenEvent.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

fs::path Shipped() { return fs::path(HEX_SOURCE_DIR) / "data"; }

game_app::HostOptions Options(const fs::path& data, const fs::path& save, std::uint64_t seed = 1) {
  game_app::RegisterTypesOnce();
  game_app::HostOptions o;
  o.seed = seed;
  o.dataDir = data;
  o.saveDir = save;
  return o;
}

std::size_t Living(EasyBattleSystem::BattleWorld* world) {
  return world ? world->UnitsDic.Count() : 0;
}

EasyBattleSystem::BattleWorld* World() {
  LevelComponent* level = GameClient::Level().Get();
  GameLevelModule* module = level ? level->LevelModule() : nullptr;
  GameBattleController* battle = module ? module->BattleMgr().Get() : nullptr;
  return battle ? battle->BattleWorld() : nullptr;
}

void BM_Battle30v30(benchmark::State& state) {
  fightdata::FightData fixture;
  double gameSeconds = 0, wallSeconds = 0, units = 0;
  int battles = 0;
  for (auto _ : state) {
    state.PauseTiming();
    engine::test::TempFolder save("bench-fight-save");
    {
      game_app::GameHost host(Options(fixture.data, save.Path()));
      std::ostringstream out;
      game_app::ScriptedRoad road(host, out);
      Clock::time_point begin, over;
      road.onBattleBegin = [&] {
        units += static_cast<double>(Living(World()));
        begin = Clock::now();
      };
      road.onBattleOver = [&](bool) { over = Clock::now(); };
      if (!road.LobbyReady()) {
        state.SkipWithError(out.str().c_str());
        return;
      }
      state.ResumeTiming();
      const bool ok = road.Battle();
      state.PauseTiming();
      if (!ok) {
        state.SkipWithError(out.str().c_str());
        return;
      }
      gameSeconds += static_cast<double>(road.Battles().back().micros) / 1e6;
      wallSeconds += std::chrono::duration<double>(over - begin).count();
      ++battles;
    }
    state.ResumeTiming();
  }
  state.counters["game_s_per_wall_s"] = wallSeconds > 0 ? gameSeconds / wallSeconds : 0;
  state.counters["battle_game_s"] = battles ? gameSeconds / battles : 0;
  state.counters["units_at_begin"] = battles ? units / battles : 0;
}
BENCHMARK(BM_Battle30v30)->Unit(benchmark::kMillisecond)->Iterations(3);

// From the engine's making to the first level-ready lobby with both its dialogs shown, on a new
// save each time.
void BM_StartUpToLobby(benchmark::State& state) {
  double frames = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto save = std::make_unique<engine::test::TempFolder>("bench-start-save");
    state.ResumeTiming();
    {
      game_app::GameHost host(Options(Shipped(), save->Path()));
      bool main = false, battle = false;
      host.AddMessageListener([&](const std::type_info& type, const void* m) {
        if (type != typeid(OnUIDialogOpenEvent)) return;
        const std::string& name = static_cast<const OnUIDialogOpenEvent*>(m)->UIName;
        main = main || name.rfind("UIMainDialog", 0) == 0;
        battle = battle || name.rfind("UIBattleDialog", 0) == 0;
      });
      if (!host.StepUntil([&] { return main && battle && host.CurrentState() == "GameState_Lobby"; }, 600)) {
        state.SkipWithError("the lobby dialogs were not shown within 600 frames");
        return;
      }
      frames += static_cast<double>(host.Engine().GetTime().FrameCount());
      state.PauseTiming();
    }
    save.reset();
    state.ResumeTiming();
  }
  state.counters["frames"] = benchmark::Counter(frames, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_StartUpToLobby)->Unit(benchmark::kMillisecond)->Iterations(20);

// The game binary's headless road as a child process; its resident peak.
void BM_HeadlessRoadPeak(benchmark::State& state) {
  double peakKb = 0;
  for (auto _ : state) {
    engine::test::TempFolder save("bench-road-save");
    const std::string binary = HEX_GAME_BINARY, saveDir = save.Path().string();
    const pid_t pid = ::fork();
    if (pid == 0) {
      std::freopen("/dev/null", "w", stdout);
      std::freopen("/dev/null", "w", stderr);
      ::execl(binary.c_str(), binary.c_str(), "--headless", "--save-dir", saveDir.c_str(), static_cast<char*>(nullptr));
      ::_exit(127);
    }
    int status = 0;
    rusage usage{};
    if (pid < 0 || ::wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      state.SkipWithError("the headless road did not end with exit code 0");
      return;
    }
    peakKb = std::max(peakKb, static_cast<double>(usage.ru_maxrss));
  }
  state.counters["peak_MB"] = peakKb / 1024.0;
}
BENCHMARK(BM_HeadlessRoadPeak)->Unit(benchmark::kMillisecond)->Iterations(3);

std::size_t ResidentBytes() {
  std::ifstream statm("/proc/self/statm");
  std::size_t pages = 0, resident = 0;
  statm >> pages >> resident;
  return resident * static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
}

// 1,000 battles in a row: the lobby after each holds its units, machines and models only.
void BM_ThousandBattles(benchmark::State& state) {
  const int kBattles = static_cast<int>(state.range(0));
  for (auto _ : state) {
    engine::test::TempFolder save("bench-thousand-save");
    game_app::GameHost host(Options(Shipped(), save.Path(), 17));
    std::ostringstream out;
    game_app::ScriptedRoad road(host, out);
    if (!road.LobbyReady()) {
      state.SkipWithError(out.str().c_str());
      return;
    }
    std::size_t at10 = 0, last = 0, peak = 0;
    std::size_t leftOver = 0;
    game_app::Census tenth;
    int wins = 0;
    for (int i = 1; i <= kBattles; ++i) {
      out.str({});
      if (!road.Battle()) {
        state.SkipWithError(("battle " + std::to_string(i) + ": " + out.str()).c_str());
        return;
      }
      wins += road.Battles().back().win ? 1 : 0;
      const game_app::Census census = host.TakeCensus();
      const std::size_t shown = Living(World());
      // Every unit the lobby shows has its machine and model; anything beyond that is left over
      // from the fight (the two others are the game's and the procedures' machines).
      leftOver = std::max(leftOver, census.machines - std::min(census.machines, shown + 2));
      leftOver = std::max(leftOver, census.pooledInUse - std::min(census.pooledInUse, shown));
      // Tweens and waits: the lobby's after the 10th battle, every time after.
      if (i == 10) tenth = census;
      if (i > 10) {
        leftOver = std::max(leftOver, census.tweens - std::min(census.tweens, tenth.tweens));
        leftOver = std::max(leftOver, census.waits - std::min(census.waits, tenth.waits));
      }
      const std::size_t rss = ResidentBytes();
      if (i == 10) at10 = rss;
      last = rss;
      peak = std::max(peak, rss);
    }
    state.counters["battles"] = kBattles;
    state.counters["wins"] = wins;
    state.counters["rss_after_10_MB"] = static_cast<double>(at10) / 1048576.0;
    state.counters["rss_after_last_MB"] = static_cast<double>(last) / 1048576.0;
    state.counters["rss_peak_MB"] = static_cast<double>(peak) / 1048576.0;
    state.counters["growth_pct"] = at10 ? 100.0 * (static_cast<double>(last) - static_cast<double>(at10)) / static_cast<double>(at10) : 0;
    state.counters["bytes_per_battle"] =
        kBattles > 10 ? (static_cast<double>(last) - static_cast<double>(at10)) / (kBattles - 10) : 0;
    state.counters["left_over"] = static_cast<double>(leftOver);
  }
}
BENCHMARK(BM_ThousandBattles)->Arg(1000)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
