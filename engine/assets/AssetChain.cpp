/*
 * Tracks nested asset making as a stack of addresses and refuses loops and too deep nesting. Each
 * Make pushes its address, runs make(), which may call Make again, and pops on every way out.
 */
#include "engine/assets/AssetChain.h"

#include <algorithm>

#include "engine/log/Debug.h"

namespace engine {

namespace {
// Thrown from the inner call that found the fault to the outermost one; nothing else catches it.
struct ChainRefused {
  std::string message;
};
}  // namespace

std::unique_ptr<Object> AssetChain::Make(std::string_view address, std::string_view what,
                                         const std::function<std::unique_ptr<Object>()>& make) {
  const bool loops = std::find(chain_.begin(), chain_.end(), address) != chain_.end();
  // If A needs B and B needs A, the chain is A, B when A comes again, and the message shows "A ->
  // B -> A". Either condition implies a non-empty chain, so front() is valid.
  if (loops || chain_.size() >= kMaxDepth) {
    std::string names;
    for (const std::string& a : chain_) names += a + " -> ";
    names += address;
    throw ChainRefused{std::string(what) + " '" + chain_.front() + "' " +
                       (loops ? "refers to itself" : "refers deeper than " + std::to_string(kMaxDepth) + " assets") +
                       ": " + names + "; none of them is loaded"};
  }
  const bool outermost = chain_.empty();
  chain_.emplace_back(address);
  try {
    std::unique_ptr<Object> made = make();
    chain_.pop_back();
    return made;
  } catch (const ChainRefused& refused) {
    chain_.pop_back();
    // Inner calls pass the refusal on, so it is logged once.
    if (!outermost) throw;
    Debug::LogError(refused.message);
    return nullptr;
  } catch (...) {
    chain_.pop_back();
    throw;
  }
}

}  // namespace engine
