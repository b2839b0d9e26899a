// Windows has no fork: the probe runs in this process, its driver staying loaded. A Direct3D
// device draws on the CPU on Microsoft's software adapter (WARP, the Basic Render Driver) or,
// under Wine, on the OpenGL below it when that is a software one: Wine names the adapter after
// a GPU of its own choosing whatever OpenGL runs underneath.
#include <SDL_system.h>
#include <d3d11.h>
#include <d3d9.h>
#include <dxgi.h>

#include <string>

#include "emu/window/renderer_probe.h"

namespace pelko::emu {
namespace {

constexpr unsigned kMicrosoftSoftwareVendor = 0x1414;

bool IsSoftwareAdapter(unsigned vendor, const std::string& description) {
  return vendor == kMicrosoftSoftwareVendor || IsSoftwareRasteriser(description.c_str());
}

std::string Narrow(const wchar_t* text) {
  std::string narrow;
  for (; *text != L'\0'; ++text) narrow += *text < 0x80 ? static_cast<char>(*text) : '?';
  return narrow;
}

bool Direct3D9RunsOnCpu(IDirect3DDevice9* device) {
  IDirect3D9* direct3d = nullptr;
  D3DADAPTER_IDENTIFIER9 adapter{};
  bool software = false;
  if (device->GetDirect3D(&direct3d) == D3D_OK) {
    if (direct3d->GetAdapterIdentifier(D3DADAPTER_DEFAULT, 0, &adapter) == D3D_OK) {
      software = IsSoftwareAdapter(adapter.VendorId, adapter.Description);
    }
    direct3d->Release();
  }
  device->Release();
  return software;
}

bool Direct3D11RunsOnCpu(ID3D11Device* device) {
  IDXGIDevice* dxgi = nullptr;
  IDXGIAdapter* adapter = nullptr;
  DXGI_ADAPTER_DESC description{};
  bool software = false;
  if (device->QueryInterface(__uuidof(IDXGIDevice), reinterpret_cast<void**>(&dxgi)) == S_OK) {
    if (dxgi->GetAdapter(&adapter) == S_OK) {
      if (adapter->GetDesc(&description) == S_OK) {
        software = IsSoftwareAdapter(description.VendorId, Narrow(description.Description));
      }
      adapter->Release();
    }
    dxgi->Release();
  }
  device->Release();
  return software;
}

// The renderer that a hidden window's OpenGL context names.
bool OpenGlRunsOnCpu() {
  SDL_Window* window = SDL_CreateWindow("", 0, 0, 1, 1, SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL);
  if (window == nullptr) return false;
  const SDL_GLContext context = SDL_GL_CreateContext(window);
  const bool software = context != nullptr && CurrentOpenGlRunsOnCpu();
  if (context != nullptr) SDL_GL_DeleteContext(context);
  SDL_DestroyWindow(window);
  return software;
}

}  // namespace

RendererSupport ProbeOnThisSystem() {
  return ProbeInThisProcess();
}

bool Direct3DRunsOnCpu(SDL_Renderer* renderer) {
  if (IDirect3DDevice9* device = SDL_RenderGetD3D9Device(renderer)) {
    if (Direct3D9RunsOnCpu(device)) return true;
  } else if (ID3D11Device* device = SDL_RenderGetD3D11Device(renderer)) {
    if (Direct3D11RunsOnCpu(device)) return true;
  } else {
    return false;
  }
  return OpenGlRunsOnCpu();
}

}  // namespace pelko::emu
