#include "platform/rm/system.h"

namespace rm {

Device* System::CreateDevice(int device_id, RenderTarget* target) {
  Device* device = Device::Create(device_id, target);
  devices_.push_back(Ref<Device>(device));
  return device;
}

void System::Tick(float) {
  for (Ref<Device>& device : devices_) device->Render();
}

}  // namespace rm
