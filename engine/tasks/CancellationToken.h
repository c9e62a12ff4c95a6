#pragma once
// Cooperative cancellation: a source hands out tokens; cancelling the source runs the tokens'
// registered callbacks once, in registration order, and every token reports the request.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/tasks/OperationCanceled.h"

namespace engine {

namespace detail {
struct CancellationState;
}

class CancellationToken {
 public:
  // Unregisters its callback when destroyed (or on Unregister()); empty when default-made.
  class [[nodiscard]] Registration {
   public:
    Registration() = default;
    Registration(Registration&& other) noexcept;
    Registration& operator=(Registration&& other) noexcept;
    Registration(const Registration&) = delete;
    Registration& operator=(const Registration&) = delete;
    ~Registration();

    // Removes the callback; true when it was still registered (it had not run yet).
    bool Unregister();
    bool IsRegistered() const;

   private:
    friend class CancellationToken;
    Registration(std::weak_ptr<detail::CancellationState> state, std::uint64_t id);
    std::weak_ptr<detail::CancellationState> state_;
    std::uint64_t id_ = 0;
  };

  // A token that is never cancelled.
  CancellationToken() = default;

  bool IsCancellationRequested() const;
  // False for the default token and for one whose source was disposed before cancelling.
  bool CanBeCanceled() const;
  void ThrowIfCancellationRequested() const;

  // Runs `fn` once when cancellation is requested; at once (inline) when it already was.
  // A callback that throws is logged; the others still run.
  Registration Register(std::function<void()> fn) const;

  // A token that is already cancelled.
  static CancellationToken Canceled();

  friend bool operator==(const CancellationToken& a, const CancellationToken& b) { return a.state_ == b.state_; }

 private:
  friend class CancellationTokenSource;
  explicit CancellationToken(std::shared_ptr<detail::CancellationState> state) : state_(std::move(state)) {}
  std::shared_ptr<detail::CancellationState> state_;
};

using CancellationRegistration = CancellationToken::Registration;

// Owns the cancellation of its tokens. Destroying a source without cancelling it leaves its
// tokens uncancelled for good.
class CancellationTokenSource {
 public:
  CancellationTokenSource();
  CancellationTokenSource(CancellationTokenSource&&) noexcept = default;
  CancellationTokenSource& operator=(CancellationTokenSource&& other) noexcept;
  CancellationTokenSource(const CancellationTokenSource&) = delete;
  CancellationTokenSource& operator=(const CancellationTokenSource&) = delete;
  ~CancellationTokenSource();

  // A source cancelled as soon as any of the given tokens is.
  static CancellationTokenSource CreateLinked(const std::vector<CancellationToken>& tokens);

  CancellationToken Token() const;
  // Requests cancellation once; later calls and calls after Dispose() do nothing.
  void Cancel();
  // Drops every registered callback; the tokens keep their current state for good.
  void Dispose();
  bool IsCancellationRequested() const;

 private:
  std::shared_ptr<detail::CancellationState> state_;
  std::vector<CancellationToken::Registration> links_;
};

}  // namespace engine

#include "engine/tasks/LifetimeScope.h"
