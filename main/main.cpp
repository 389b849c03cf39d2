#include <csignal>
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "core/ui/InterfaceManager.h"
#include "core/app/AppContext.h"
#include "main/AppHost.h"
#include "platform/device/DesktopOpener.h"
#include "platform/device/LinuxDeviceInfo.h"
#include "main/Options.h"
#include "platform/runtime/Time.h"
#include "platform/shell/Shell.h"

using namespace varko;

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  auto options = ParseOptions(args, error);
  if (!options) {
    std::cerr << "varko-app: " << error << "\n" << Usage();
    return 2;
  }
  if (options->help) {
    std::cout << Usage();
    return 0;
  }

  std::filesystem::path configFile = options->configFile.empty() ? VARKO_DEFAULT_CONFIG : options->configFile;
  if (configFile.empty()) {
    std::cerr << "varko-app: this build has no configuration; give one with --config FILE\n";
    return 2;
  }
  auto config = Config::LoadFile(configFile);
  if (!config) {
    std::cerr << "varko-app: cannot read configuration " << configFile << "\n";
    return 2;
  }
  if (options->simPort > 0) config->SetSimPort(options->simPort);

  SimulatedDevice device;
  device.info = LinuxDeviceInfo().Read();
  // In the window, allowed outward links open in the desktop's programs; headless runs record them.
  if (!options->headless) device.opener = [](const std::string& address) { OpenWithDesktop(address); };
  AppHostSettings settings;
  settings.config = *config;
  if (!options->scenesDir.empty()) settings.scenesDir = options->scenesDir;
  AppHost host(settings, device);

  if (options->printScreens) {
    host.context().screenSwitched.Add([](const std::string& name) {
      std::printf("screen: %s\n", name.c_str());
      std::fflush(stdout);
    });
  }
  bool reached = false;
  if (!options->untilScreen.empty()) {
    host.context().screenSwitched.Add([&](const std::string& name) {
      if (name == options->untilScreen) reached = true;
    });
  }
  if (!host.Start("Main")) {
    std::cerr << "varko-app: the scene \"Main\" could not be loaded\n";
    return 1;
  }

  ShellOptions shell;
  shell.windowScale = static_cast<float>(options->windowScale);
  shell.screenshot = options->screenshot;
  shell.maxFrames = options->frames >= 0 ? options->frames : 0;
  shell.timeoutSeconds = options->timeoutSeconds > 0 ? options->timeoutSeconds : 0;
  shell.spritesFolder = AppHost::SourceDir() / "assets" / "sprites";
  shell.until = [&] { return reached; };
  int lastMovedBack = 0;
  shell.afterFrame = [&] {
    if (device.movedToBack != lastMovedBack) {
      lastMovedBack = device.movedToBack;
      std::printf("app: moved to background\n");
      std::fflush(stdout);
    }
  };
  if (options->headless && shell.maxFrames == 0 && shell.timeoutSeconds == 0 && options->untilScreen.empty()) {
    std::cerr << "varko-app: a headless run needs --frames, --timeout or --until-screen\n";
    return 2;
  }
  ShellResult result = options->headless ? RunHeadless(host.runtime(), shell) : RunWindowed(host.runtime(), shell);
  if (result.reason == ShellExit::Failed) {
    std::cerr << "varko-app: " << result.error << "\n";
    return 1;
  }
  if (!options->screenshot.empty() && !result.screenshotWritten) {
    std::cerr << "varko-app: the screenshot could not be written\n";
    return 1;
  }
  if (!options->untilScreen.empty() && !reached) {
    std::cerr << "varko-app: screen \"" << options->untilScreen << "\" not reached in time\n";
    return 3;
  }
  return 0;
}
