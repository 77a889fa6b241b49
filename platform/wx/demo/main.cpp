// wx_demo: the screen layer's demonstration for developers.
//   wx_demo [--quit-after MILLISECONDS]
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "demo_app.h"
#include "mesh_view.h"
#include "platform/wx/screen.h"

int main(int argc, char** argv) {
  plat::wx::Screen screen(argc, argv);
  if (!screen.IsReady()) return 1;  // the screen has said why
  int quitAfter = 0;
  // Stops one short of the end so that argv[i + 1] exists: a trailing --quit-after is ignored, and
  // of several the last wins.
  for (int i = 1; i + 1 < argc; ++i) {
    if (std::strcmp(argv[i], "--quit-after") == 0) quitAfter = std::atoi(argv[i + 1]);
  }
  std::string error;
  if (!plat::wx::demo::LoadResources(WX_DEMO_RESOURCES, &error)) {
    std::fprintf(stderr, "wx_demo: %s\n", error.c_str());
    return 1;
  }
  plat::wx::demo::DemoFrame frame;
  if (!frame.Build()) return 1;
  // A timed run is also a check: it succeeds only if a frame was rendered. A time of 0 or less
  // means a normal run.
  if (quitAfter > 0) {
    screen.ProcessEventsFor(quitAfter);
    return frame.View().FramesRendered() > 0 ? 0 : 1;
  }
  return screen.Run();
}
