#pragma once

namespace engine {
class TypeRegistry;
}

namespace Com::Qarn::AppBase {

// Registers the base library's components with the engine's type registry.
void RegisterBaseLibTypes(engine::TypeRegistry& registry);

// Hands the base library's start-up hook (the web image download manager) to the current
// engine, which runs it once, after its first scene load. The app calls it before booting.
void RegisterBaseLibStartupHooks();

}  // namespace Com::Qarn::AppBase
