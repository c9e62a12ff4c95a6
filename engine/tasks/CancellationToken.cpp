/*
 * Keeps the cancellation of a source and its tokens in one shared state, which registrations refer
 * to only weakly. Cancelling sets a flag and then drains the callbacks by ascending id, while
 * disposing an uncancelled state drops them unrun. A linked source is a new state with a callback
 * registered on the given tokens that cancels it in turn.
 */
#include "engine/tasks/CancellationToken.h"

#include <map>
#include <utility>

#include "engine/log/Debug.h"

namespace engine {

namespace detail {

struct CancellationState {
  bool cancelled = false;
  bool disposed = false;
  // Ids start at 1 because a Registration uses 0 for "holds nothing".
  std::uint64_t nextId = 1;
  std::map<std::uint64_t, std::function<void()>> callbacks;  // by id = registration order

  static void Cancel(const std::shared_ptr<CancellationState>& state) {
    if (!state || state->cancelled || state->disposed) return;
    std::shared_ptr<CancellationState> keep = state;  // a callback may drop the last owner
    // The flag goes up before the first callback runs, so a callback already sees the request, a
    // nested Cancel returns at once, and a nested Register runs its function inline instead of
    // growing the map.
    keep->cancelled = true;
    // The first entry is looked up afresh each round because a callback may unregister others.
    // With ids 1, 2 and 3, if callback 1 unregisters 2, the next to run is 3. Each entry is erased
    // before its function runs, so unregistering from inside its own callback returns false.
    while (!keep->callbacks.empty()) {
      auto first = keep->callbacks.begin();
      std::function<void()> fn = std::move(first->second);
      keep->callbacks.erase(first);
      Run(fn);
    }
  }

  static void Run(const std::function<void()>& fn) {
    if (!fn) return;
    try {
      fn();
    } catch (...) {
      Debug::LogException(std::current_exception());
    }
  }

  // Once cancelling has begun every callback still runs, even if the source goes away meanwhile.
  void Dispose() {
    disposed = true;
    if (cancelled) return;
    auto dropped = std::move(callbacks);  // destroyed after the state is consistent
    callbacks.clear();
  }
};

}  // namespace detail

// Registration

CancellationToken::Registration::Registration(std::weak_ptr<detail::CancellationState> state, std::uint64_t id)
    : state_(std::move(state)), id_(id) {}

CancellationToken::Registration::Registration(Registration&& other) noexcept
    : state_(std::move(other.state_)), id_(std::exchange(other.id_, 0)) {
  other.state_.reset();
}

CancellationToken::Registration& CancellationToken::Registration::operator=(Registration&& other) noexcept {
  if (this != &other) {
    // The callback held so far is removed first; otherwise it would stay registered with nothing
    // left to remove it.
    Unregister();
    state_ = std::move(other.state_);
    other.state_.reset();
    id_ = std::exchange(other.id_, 0);
  }
  return *this;
}

CancellationToken::Registration::~Registration() { Unregister(); }

bool CancellationToken::Registration::Unregister() {
  auto state = state_.lock();
  state_.reset();
  // Both fields are emptied before the lookup, so a repeated call, or the destructor after an
  // explicit call, finds nothing and returns false.
  const std::uint64_t id = std::exchange(id_, 0);
  if (!state || id == 0) return false;
  auto it = state->callbacks.find(id);
  if (it == state->callbacks.end()) return false;
  // Destroying the function can run destructors of captured objects that reach this state again,
  // so it is moved out and dies after the erase, while the local pointer still keeps the state
  // alive.
  std::function<void()> dropped = std::move(it->second);
  state->callbacks.erase(it);
  return true;
}

bool CancellationToken::Registration::IsRegistered() const {
  auto state = state_.lock();
  return state && id_ != 0 && state->callbacks.count(id_) != 0;
}

// Token

bool CancellationToken::IsCancellationRequested() const { return state_ && state_->cancelled; }

// A token cancelled before its source was disposed still answers true.
bool CancellationToken::CanBeCanceled() const { return state_ && (state_->cancelled || !state_->disposed); }

void CancellationToken::ThrowIfCancellationRequested() const {
  if (IsCancellationRequested()) throw OperationCanceled{};
}

CancellationToken::Registration CancellationToken::Register(std::function<void()> fn) const {
  if (!state_ || !fn) return {};
  if (state_->cancelled) {
    detail::CancellationState::Run(fn);
    return {};
  }
  // A disposed state can no longer be cancelled, so the function is dropped unrun and the
  // registration comes back empty.
  if (state_->disposed) return {};
  const std::uint64_t id = state_->nextId++;
  state_->callbacks.emplace(id, std::move(fn));
  return Registration(state_, id);
}

CancellationToken CancellationToken::Canceled() {
  auto state = std::make_shared<detail::CancellationState>();
  state->cancelled = true;
  return CancellationToken(std::move(state));
}

// Source

CancellationTokenSource::CancellationTokenSource() : state_(std::make_shared<detail::CancellationState>()) {}

CancellationTokenSource& CancellationTokenSource::operator=(CancellationTokenSource&& other) noexcept {
  if (this != &other) {
    Dispose();
    state_ = std::move(other.state_);
    links_ = std::move(other.links_);
  }
  return *this;
}

CancellationTokenSource::~CancellationTokenSource() { Dispose(); }

CancellationTokenSource CancellationTokenSource::CreateLinked(const std::vector<CancellationToken>& tokens) {
  CancellationTokenSource source;
  for (const CancellationToken& token : tokens) {
    // The callback holds the new state weakly, so a long-lived parent token does not keep it
    // alive. Once it is gone, lock() gives null and Cancel ignores it.
    std::weak_ptr<detail::CancellationState> weak = source.state_;
    // A token that is already cancelled runs this callback inside Register, so the new source is
    // cancelled by the next line and the remaining tokens need no link.
    source.links_.push_back(token.Register([weak] { detail::CancellationState::Cancel(weak.lock()); }));
    if (source.IsCancellationRequested()) break;
  }
  return source;
}

CancellationToken CancellationTokenSource::Token() const { return CancellationToken(state_); }

void CancellationTokenSource::Cancel() {
  // The links go first, so the parent tokens no longer call into this state.
  links_.clear();
  detail::CancellationState::Cancel(state_);
}

void CancellationTokenSource::Dispose() {
  links_.clear();
  if (state_) state_->Dispose();
}

bool CancellationTokenSource::IsCancellationRequested() const { return state_ && state_->cancelled; }

}  // namespace engine
