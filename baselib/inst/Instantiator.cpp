#include "baselib/inst/Instantiator.h"

#include "engine/core/Lifecycle.h"

namespace Qarn::Inst {

Instantiator::Instantiator(int peakLoad, std::shared_ptr<LoadPipeline> lp) : peakLoad_(peakLoad), lp_(std::move(lp)) {
  // The package's pool is process-wide: a lifecycle reset empties it.
  static const bool hooked = engine::Lifecycle::OnReset([] { instPool.Clear(); });
  (void)hooked;
}

Instantiator::~Instantiator() {
  auto dropped = std::move(queue);  // kept until the cancellation reached their callers
  tokenSource_.Cancel();
}

bool Instantiator::LoadingPopBusy() const {
  return loadingMaxUpdateTimeSlice <= engine::Time::RealSinceStartup() - realtimeSinceUpdateStartup_;
}

bool Instantiator::PopBusy() const {
  return popMaxUpdateTimeSlice <= engine::Time::RealSinceStartup() - realtimeSinceUpdateStartup_;
}

void Instantiator::Process() {
  auto startNext = [this] {
    std::shared_ptr<InstantiateData<>> data = std::move(queue.front());
    queue.pop_front();
    data->ProcessOne(*this).Forget();
  };
  if (peakLoad_ == -1) {
    realtimeSinceUpdateStartup_ = engine::Time::RealSinceStartup();
    while (!queue.empty() && engine::Time::RealSinceStartup() - realtimeSinceUpdateStartup_ < loadingMaxUpdateTimeSlice)
      startNext();
    return;
  }
  for (int i = 0; i < peakLoad_ && !queue.empty(); ++i) startNext();
}

void Instantiator::Close() {
  ++version_;
  // The dropped requests stay registered until the cancellation has reached their callers.
  auto dropped = std::move(queue);
  queue.clear();
  tokenSource_.Cancel();
  tokenSource_.Dispose();
  tokenSource_ = engine::CancellationTokenSource();
}

}  // namespace Qarn::Inst
