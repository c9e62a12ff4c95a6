#include "game/GameTypes.h"

#include "game/config/ConfigTypes.h"
#include "game/presentation/camera/CameraKitTypes.h"
#include "game/storage/StorageTypes.h"

void RegisterGameTypes(engine::TypeRegistry& registry) {
  RegisterConfigTypes(registry);
  RegisterStorageTypes(registry);
  RegisterCameraKitTypes(registry);
}
