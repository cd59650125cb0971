#include "platform/rm/system.h"

namespace rm {

Device* System::CreateDevice(int, RenderTarget* target) {
  Device* device = Device::Create(target);
  devices_.push_back(Ref<Device>(device));
  return device;
}

void System::Tick(float) {
  for (Ref<Device>& device : devices_) device->Render();
}

}  // namespace rm
