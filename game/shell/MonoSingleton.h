#pragma once
// Component singleton of the event-bus plugin: the last component of type T to wake is
// Instance(); it is never made on demand, and a destroyed one tests as absent. One
// implementation with the base library's MonoSingleton.

#include "baselib/singletons/MonoSingleton.h"

namespace UIGeneralModule::Plugin::Singleton {

template <class T>
using MonoSingleton = Com::Qarn::AppBase::MonoSingleton<T>;

}  // namespace UIGeneralModule::Plugin::Singleton
