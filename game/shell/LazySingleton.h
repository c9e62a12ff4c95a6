#pragma once
// Plain singleton made with T's parameterless constructor on the first read of Instance(); each
// T has its own instance and it lives for the run. One implementation with the base library's
// singleton: Instance(), HasInstance(), ResetInstanceForTesting(), a read from T's own
// constructor refused, the instance dropped by every lifecycle reset.

#include "baselib/singletons/Singleton.h"

template <class T>
using LazySingleton = Com::Qarn::AppBase::Singleton<T>;
