/*
 * Runs the program from the command line. Everything that can be refused early comes first:
 * options, the hand-over of a link, configuration and drive script; then the host is built, its
 * listeners are attached, the scene is started and the shell runs the frames. Screen changes feed
 * currentScreen and reached, which the driver and the stop condition read, so the listeners are
 * added before Start. The exit code is 0 for success, 1 for a run that failed, 2 for unusable
 * options or input and 3 for a screen that was not reached.
 */
#include <csignal>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "accounts/DirectChatManager.h"
#include "core/app/AppManager.h"
#include "core/app/CaptureContracts.h"
#include "core/text/LocalizationManager.h"
#include "core/ui/InterfaceManager.h"
#include "core/app/AppContext.h"
#include "main/AppHost.h"
#include "main/Driver.h"
#include "platform/deeplink/DeepLinkClient.h"
#include "platform/deeplink/LinkSocket.h"
#include "platform/device/DesktopOpener.h"
#include "platform/device/LinuxDeviceInfo.h"
#include "main/Options.h"
#include "platform/runtime/Time.h"
#include "platform/shell/Shell.h"

using namespace varko;

namespace {
// The series an opener hands the camera screen for a purpose, with its translated prompts.
std::optional<CameraRequest> DriveCameraRequest(const std::string& purpose, AppManager& app) {
  LocalizationManager* lm = app.GetLocalizationManager();
  // Without a localization manager the key itself serves as the prompt.
  auto text = [lm](const std::string& key) { return lm ? lm->GetValue(key) : key; };
  CameraRequest r;
  // The default for the series below; CRLV is the one that switches to portrait.
  r.orientation = CaptureCameraOrientation::Landscape;
  if (purpose == "CRLV") {
    r.type = CaptureCameraType::CRLV;
    r.orientation = CaptureCameraOrientation::Portrait;
    r.photoMessages = {text("take-crlv-picture")};
  } else if (purpose == "CNH") {
    r.type = CaptureCameraType::CNH;
    r.photoMessages = {text("take-cnh-picture")};
  } else if (purpose == "EXTERIOR" || purpose == "INTERIOR") {
    const bool exterior = purpose == "EXTERIOR";
    r.type = exterior ? CaptureCameraType::EXTERIOR : CaptureCameraType::INTERIOR;
    // The loop makes one prompt per photo, so the keys run from exterior-picture-1 to -8, or from
    // interior-picture-1 to -5.
    r.photosQtt = exterior ? 8 : 5;
    for (int k = 1; k <= r.photosQtt; ++k)
      r.photoMessages.push_back(text((exterior ? "exterior-picture-" : "interior-picture-") + std::to_string(k)));
  } else if (purpose == "EXTRAS") {
    r.type = CaptureCameraType::EXTRAS;
    r.photosQtt = 0;
    r.photoMessages = {text("highlight-positive-points"), text("highlight-positive-points")};
  } else if (purpose == "EXTERIOR_360_STUDIO") {
    r.type = CaptureCameraType::EXTERIOR_360_STUDIO;
    r.photosQtt = 18;
    // Eighteen photos at steps of 20 degrees make a full turn: the first prompt ends in "1 / 0º"
    // and the last in "18 / 340º".
    for (int k = 1; k <= 18; ++k)
      r.photoMessages.push_back(text("picture") + ": " + std::to_string(k) + " / " + std::to_string(20 * (k - 1)) + "º");
  } else {
    // An unknown purpose makes the screen opener return false, which fails the script's open step.
    return std::nullopt;
  }
  return r;
}
}  // namespace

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

  // One instance per user: a link for a running instance is handed over through its socket.
  const std::filesystem::path linkSocket =
      options->linkSocket.empty() ? platform::deeplink::DefaultLinkSocketPath() : std::filesystem::path(options->linkSocket);
  // Done before the configuration is read, so a run that just passes a link on needs none. If no
  // instance takes the link, this run goes on and opens it itself further down.
  if (!options->openLink.empty() && platform::deeplink::SendLinkToRunningInstance(linkSocket, options->openLink)) {
    std::printf("app: link handed to the running instance\n");
    return 0;
  }

  // A file given with --config wins over the path built in as VARKO_DEFAULT_CONFIG.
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

  // The script is parsed before the host exists, so a mistake in it ends the run before the app
  // has started.
  std::optional<DriverScript> script;
  if (!options->driveFile.empty()) {
    std::string text;
    if (options->driveFile == "-") {
      // Standard input is read to its end first, so the script has to be complete before the app
      // starts.
      text.assign(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
    } else {
      std::ifstream in(options->driveFile, std::ios::binary);
      if (!in) {
        std::cerr << "varko-app: cannot read the drive script " << options->driveFile << "\n";
        return 2;
      }
      std::ostringstream all;
      all << in.rdbuf();
      text = all.str();
    }
    DriverScript::Error error;
    script = DriverScript::Parse(text, error);
    if (!script) {
      std::cerr << "varko-app: drive script line " << error.line << ": " << error.message << "\n";
      return 2;
    }
  }

  // The host keeps working with this device by reference, so it is declared before the host and is
  // destroyed after it.
  SimulatedDevice device;
  device.info = LinuxDeviceInfo("/", config->GetString("appIdentifier")).Read();
  // In the window, allowed outward links open in the desktop's programs; headless runs record them.
  if (!options->headless) {
    device.opener = [](const std::string& address) { return OpenWithDesktop(address); };
  } else {
    // Headless runs report what they would open, without the query (it may carry the user's name).
    device.opener = [](const std::string& address) {
      // Without a "?" find returns npos and substr keeps the whole address; "chat/send?text=Hi" is
      // printed as "chat/send".
      std::printf("app: opened %s\n", address.substr(0, address.find('?')).c_str());
      // Output to a pipe is buffered, so each report is flushed for a reader that follows the run.
      std::fflush(stdout);
      return true;
    };
  }
  // The desktop has no vibration motor: each haptic is a line of the program's output.
  device.onHaptic = [] {
    std::printf("app: haptic vibrate\n");
    std::fflush(stdout);
  };
  AppHostSettings settings;
  settings.config = *config;
  settings.desktopNotifications = !options->headless;
  // Left unset without --scenes, so AppHost sees an empty path.
  if (!options->scenesDir.empty()) settings.scenesDir = options->scenesDir;
  AppHost host(settings, device);

  if (options->printScreens) {
    host.context().screenSwitched.Add([](const std::string& name) {
      std::printf("screen: %s\n", name.c_str());
      std::fflush(stdout);
    });
  }
  std::string currentScreen;
  host.context().screenSwitched.Add([&](const std::string& name) { currentScreen = name; });
  bool reached = false;
  if (!options->untilScreen.empty()) {
    host.context().screenSwitched.Add([&](const std::string& name) {
      // Stays true once set, even if the app moves on to another screen before the run stops.
      if (name == options->untilScreen) reached = true;
    });
  }
  // Links handed over by later `--open-link` runs of the same user.
  platform::deeplink::LinkSocketServer linkServer(host.runtime().dispatcher(),
                                                  [&host](const std::string& address) { host.links().Open(address); });
  // Failing to listen does not end the run. It is reported in a windowed run or when a link was
  // given; other headless runs go on without a message.
  if (std::string linkError; !linkServer.Listen(linkSocket, linkError) && (!options->headless || !options->openLink.empty()))
    std::fprintf(stderr, "varko-app: links of other runs are not taken: %s\n", linkError.c_str());
  // Passed on before Start, so the link client has the link before the scene runs its start-up.
  if (!options->openLink.empty()) host.links().Open(options->openLink);
  if (!host.Start("Main")) {
    std::cerr << "varko-app: the scene \"Main\" could not be loaded\n";
    return 1;
  }

  ShellOptions shell;
  shell.windowScale = static_cast<float>(options->windowScale);
  shell.screenshot = options->screenshot;
  // Options mark "not given" with -1 while the shell uses 0 for no limit, so "--frames 0" also
  // means no limit. The timeout is converted the same way.
  shell.maxFrames = options->frames >= 0 ? options->frames : 0;
  shell.timeoutSeconds = options->timeoutSeconds > 0 ? options->timeoutSeconds : 0;
  shell.spritesFolder = AppHost::SourceDir() / "assets" / "sprites";
  shell.frameTrace = options->frameTrace;
  // The script is moved into the driver, so the code from here on tests driver, not script, to see
  // whether one is playing.
  std::unique_ptr<Driver> driver;
  if (script)
    driver = std::make_unique<Driver>(host.runtime(), std::move(*script), [&] { return currentScreen; }, std::cout, std::cerr);
  if (driver) {
    driver->SetScreenOpener([&host](const std::string& name) {
      // "DirectChatMessage VEHICLE_ID": the signed-in user's chat about that vehicle.
      if (name.rfind("DirectChatMessage ", 0) == 0) {
        AppManager* app = AppManager::GetInstance(host.runtime());
        auto* chat = app ? app->Manager<DirectChatManager>() : nullptr;
        // sizeof counts the closing zero of the literal, so one is taken off to get the prefix
        // length: 19 - 1 = 18.
        const std::string id = name.substr(sizeof("DirectChatMessage ") - 1);
        // Digits alone and at most nine of them keep stoi from throwing: 999999999 fits a 32-bit
        // int, while ten digits may not.
        if (!chat || id.empty() || id.find_first_not_of("0123456789") != std::string::npos || id.size() > 9) return false;
        chat->GetAndOpenChat(std::stoi(id));
        return true;
      }
      // "NativeCamera PURPOSE" opens the camera screen with the series its opener hands over;
      // "PanoramicInterior" takes the panoramic interior from the spherical camera.
      if (name.rfind("NativeCamera ", 0) == 0 || name == "PanoramicInterior" || name == "QrCodeReader") {
        AppManager* app = AppManager::GetInstance(host.runtime());
        auto* capture = app ? app->Get<CaptureContract>() : nullptr;
        if (!capture) return false;
        if (name == "PanoramicInterior") {
          // The callbacks are empty because a script does not wait for the result; it checks the
          // screen with later steps.
          capture->TakePanoramicInteriorPicture([] {}, [] {}, false);
          return true;
        }
        if (name == "QrCodeReader") {
          capture->OpenQrReader();
          return true;
        }
        // app cannot be null here, since capture is null without it and that case has already
        // returned.
        auto request = DriveCameraRequest(name.substr(sizeof("NativeCamera ") - 1), *app);
        if (!request) return false;
        capture->OpenCamera(*request);
        return true;
      }
      InterfaceManager* navigator = host.navigator();
      // Other names have to be known to the navigator, so a misspelt one fails the step and does
      // not reach SetInterface.
      if (!navigator || !navigator->GetInterface(name)) return false;
      navigator->SetInterface(name, false, true);
      return true;
    });
  }
  // Runs that count frames or play a script keep every frame; others wait while nothing changes.
  shell.idle = shell.maxFrames == 0 && !driver;
  bool driven = false;
  // Either the awaited screen or the end of the script stops the run, whichever comes first.
  shell.until = [&] { return reached || driven; };
  int lastMovedBack = 0;
  shell.afterFrame = [&] {
    // Once the script has ended the driver is not called again.
    if (driver && !driven) driven = driver->Tick();
    // movedToBack is compared with the last value seen, so a change is printed once and not on
    // every frame after it.
    if (device.movedToBack != lastMovedBack) {
      lastMovedBack = device.movedToBack;
      std::printf("app: moved to background\n");
      std::fflush(stdout);
    }
  };
  // There is no window to close in a headless run, so something else has to end it. The converted
  // shell values are tested, so "--frames 0" does not count as a limit.
  if (options->headless && shell.maxFrames == 0 && shell.timeoutSeconds == 0 && options->untilScreen.empty() &&
      !driver) {
    std::cerr << "varko-app: a headless run needs --frames, --timeout, --until-screen or --drive\n";
    return 2;
  }
  ShellResult result = options->headless ? RunHeadless(host.runtime(), shell) : RunWindowed(host.runtime(), shell);
  if (result.reason == ShellExit::Failed) {
    std::cerr << "varko-app: " << result.error << "\n";
    return 1;
  }
  if (driver && driver->failed()) return 1;
  // A script cut short by the frame or time limit is a failure; one cut short because the awaited
  // screen opened is not.
  if (driver && !driver->finished() && !reached) {
    std::cerr << "varko-app: the run ended before the drive script did\n";
    return 1;
  }
  if (!options->screenshot.empty() && !result.screenshotWritten) {
    std::cerr << "varko-app: the screenshot could not be written\n";
    return 1;
  }
  // Checked last, so a failed script or a missing screenshot is reported with 1 before this gets
  // its own code.
  if (!options->untilScreen.empty() && !reached) {
    std::cerr << "varko-app: screen \"" << options->untilScreen << "\" not reached in time\n";
    return 3;
  }
  return 0;
}
