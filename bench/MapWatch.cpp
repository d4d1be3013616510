// Starts a program and reports how long it took until its first window was
// mapped on the X display, found by its window class (WM_CLASS).
//
//   orbela_map_watch <class> <timeout seconds> <program> [arguments...]
//
// Prints "<milliseconds> <pid>" and leaves the program running (the caller
// measures it further and ends it); exits 1 when no window came in time.

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <sys/select.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

bool ClassMatches(Display* d, Window w, const std::string& wanted) {
  XClassHint hint{};
  if (!XGetClassHint(d, w, &hint)) return false;
  const std::string name = Lower(hint.res_name ? hint.res_name : "");
  const std::string cls = Lower(hint.res_class ? hint.res_class : "");
  if (hint.res_name) XFree(hint.res_name);
  if (hint.res_class) XFree(hint.res_class);
  return name.find(wanted) != std::string::npos || cls.find(wanted) != std::string::npos;
}

int IgnoreErrors(Display*, XErrorEvent*) {
  return 0;
}  // windows may vanish meanwhile

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: %s <class> <timeout seconds> <program> [arguments...]\n", argv[0]);
    return 2;
  }
  const std::string wanted = Lower(argv[1]);
  const double timeout = std::atof(argv[2]);
  Display* d = XOpenDisplay(nullptr);
  if (!d) {
    std::fprintf(stderr, "%s: no X display\n", argv[0]);
    return 2;
  }
  XSetErrorHandler(IgnoreErrors);
  const Window root = DefaultRootWindow(d);
  XSelectInput(d, root, SubstructureNotifyMask);
  XSync(d, False);

  const auto start = std::chrono::steady_clock::now();
  const pid_t pid = fork();
  if (pid == 0) {
    // The program's output must not hold the caller's pipe open.
    if (FILE* null = std::fopen("/dev/null", "w")) {
      dup2(fileno(null), STDOUT_FILENO);
      dup2(fileno(null), STDERR_FILENO);
    }
    execvp(argv[3], argv + 3);
    std::perror("exec");
    _exit(127);
  }
  const auto elapsed = [&] {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
  };
  const int fd = ConnectionNumber(d);
  while (elapsed() < timeout * 1000.0) {
    while (XPending(d)) {
      XEvent e;
      XNextEvent(d, &e);
      Window w = 0;
      if (e.type == CreateNotify && e.xcreatewindow.parent == root) {
        // Follow the new top-level window; it may have been mapped already.
        w = e.xcreatewindow.window;
        XSelectInput(d, w, StructureNotifyMask);
        XWindowAttributes a{};
        if (!XGetWindowAttributes(d, w, &a) || a.map_state == IsUnmapped) continue;
      } else if (e.type == MapNotify) {
        w = e.xmap.window;
      } else {
        continue;
      }
      if (!ClassMatches(d, w, wanted)) continue;
      std::printf("%.1f %d\n", elapsed(), static_cast<int>(pid));
      std::fflush(stdout);
      XCloseDisplay(d);
      return 0;
    }
    fd_set fds;
    FD_ZERO(&fds);
    FD_SET(fd, &fds);
    timeval tv{0, 1000};
    select(fd + 1, &fds, nullptr, nullptr, &tv);
  }
  std::fprintf(stderr, "%s: no window of class %s within %.0f s\n", argv[0], argv[1], timeout);
  std::printf("- %d\n", static_cast<int>(pid));
  XCloseDisplay(d);
  return 1;
}
