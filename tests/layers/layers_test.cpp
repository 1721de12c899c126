// The folders are layers and every include points down: a table of which
// folder may include which, checked over every source file, and the same
// check shown to catch an include that points up. Only the window's folder
// knows SDL and X, only the page's knows the browser; a source file
// declares nothing extern (a shared thing is declared in its header).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "support/scratch.h"

namespace {

namespace fs = std::filesystem;

using Folders = std::set<std::string>;

// Each layer and the folders it may include from, itself among them.
const std::map<std::string, Folders>& MayInclude() {
  static const std::map<std::string, Folders> table = [] {
    std::map<std::string, Folders> t;
    t["core"] = {"core"};
    t["files"] = {"core", "files"};
    t["view"] = {"core", "view"};
    t["rules"] = {"core", "files", "view", "rules"};
    t["game"] = {"core", "files", "view", "rules", "game"};
    // The editor of the data files, beside the game, drawing its boards
    // and figures as the game does.
    t["edit"] = {"core", "files", "view", "edit"};
    // The machine the game sees, under every front end.
    t["platform/machine"] = {"core", "platform/machine"};
    // What the window and the page share.
    t["platform/host"] = {"core", "platform/machine", "platform/host"};
    t["platform/sdl"] = {"core", "platform/machine", "platform/host", "platform/sdl"};
    t["platform/web"] = {"core", "platform/machine", "platform/host", "platform/web"};
    t["platform/video"] = {"core", "platform/machine", "platform/host", "platform/video"};
    // The window's way to a score server.
    t["platform/net"] = {"core", "platform/machine", "platform/host", "platform/net"};
    // The programs put it all together.
    t["app"] = {"core",
                "files",
                "view",
                "rules",
                "game",
                "edit",
                "platform/machine",
                "platform/host",
                "platform/sdl",
                "platform/web",
                "platform/video",
                "platform/net",
                "app"};
    // The score server replays the game headless: never the window, the
    // page, the editor or the programs' own setup.
    t["server"] = {"core", "files", "view", "rules", "game", "platform/machine", "server"};
    return t;
  }();
  return table;
}

// System headers that only some layers may know, by how their names begin.
struct KnownTo {
  std::string prefix;
  Folders folders;
};
const std::vector<KnownTo>& SystemHeaders() {
  static const std::vector<KnownTo> headers = {
      {"SDL", {"platform/sdl"}},
      {"X11/", {"platform/sdl"}},
      // The page's program exports what the page's script reads.
      {"emscripten", {"platform/web", "app"}},
      {"libav", {"platform/video"}},
      {"curl/", {"platform/net"}},
      // The score server's HTTP, databases and hash.
      {"microhttpd", {"server"}},
      {"sqlite3", {"server"}},
      {"libpq", {"server"}},
      {"nettle/", {"server"}},
  };
  return headers;
}

// The layer of a path relative to the root ("platform/sdl/keymap.cpp" is
// in "platform/sdl"), or empty for a folder that is no layer.
std::string LayerOf(const std::string& path) {
  const std::size_t slash = path.find('/');
  if (slash == std::string::npos) return "";
  std::string first = path.substr(0, slash);
  if (first == "platform") {
    const std::size_t second = path.find('/', slash + 1);
    if (second == std::string::npos) return "";
    first = path.substr(0, second);
  }
  return MayInclude().contains(first) ? first : "";
}

// Every include of every source file under root that its layer may not
// make, as "FILE:LINE: includes NAME".
// Whether a file of layer may include name ("name" when quoted, <name> when not).
bool IncludeAllowed(const std::string& layer, bool quoted, const std::string& name) {
  if (quoted) {
    const std::string target = LayerOf(name);
    return !target.empty() && MayInclude().at(layer).contains(target);
  }
  bool allowed = true;
  for (const KnownTo& header : SystemHeaders())
    if (name.starts_with(header.prefix)) allowed = header.folders.contains(layer);
  return allowed;
}

std::vector<std::string> LayerViolations(const fs::path& root) {
  static const std::regex include(R"(^\s*#\s*include\s*([<"])([^">]+)[">])");
  // What is shared is declared once, in a header.
  static const std::regex externInSource(R"(^\s*extern\s+(?!"C"))");
  std::vector<std::string> found;
  std::vector<fs::path> files;
  for (const auto& [layer, _] : MayInclude()) {
    if (!fs::is_directory(root / layer)) continue;
    for (const auto& entry : fs::recursive_directory_iterator(root / layer)) {
      const std::string ext = entry.path().extension().string();
      if (entry.is_regular_file() && (ext == ".cpp" || ext == ".h")) files.push_back(entry.path());
    }
  }
  for (const fs::path& file : files) {
    const std::string path = fs::relative(file, root).generic_string();
    const std::string layer = LayerOf(path);
    if (layer.empty()) continue;
    std::ifstream in(file);
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
      if (file.extension() == ".cpp" && std::regex_search(line, externInSource))
        found.push_back(path + ":" + std::to_string(number) + ": declares extern");
      std::smatch match;
      if (!std::regex_search(line, match, include)) continue;
      const std::string name = match[2];
      if (!IncludeAllowed(layer, match[1] == "\"", name))
        found.push_back(path + (":" + std::to_string(number)) + (": includes " + name));
    }
  }
  std::sort(found.begin(), found.end());
  return found;
}

TEST(Layers, EveryIncludePointsDown) {
  EXPECT_EQ(LayerViolations(FLONKARD_SOURCE_DIR), std::vector<std::string>{});
}

TEST(Layers, AnIncludeThatPointsUpIsFound) {
  const ScratchFolder scratch("layers");
  const auto write = [&scratch](const std::string& name, const std::string& text) {
    fs::create_directories(scratch.Folder() / fs::path(name).parent_path());
    scratch.Write(name, text);
  };
  write("rules/turn.cpp",
        "#include \"rules/turn.h\"\n"
        "#include \"core/state.h\"\n"
        "\n"
        "#include \"app/options.h\"\n"
        "  #  include \"platform/machine/runtime.h\"\n");
  write("core/helpers.h", "#pragma once\n#include \"view/cells.h\"\n");
  write("platform/machine/surface.cpp", "#include \"platform/host/settings.h\"\n");
  write("platform/host/pacer.cpp", "#include <SDL.h>\n#include \"platform/sdl/keymap.h\"\n");
  write("platform/web/page.cpp", "#include \"platform/sdl/keymap.h\"\n#include <emscripten.h>\n");
  write("platform/sdl/window.cpp",
        "#include <SDL.h>\n#include <X11/Xlib.h>\nextern \"C\" int OnError(int);\n");
  write("platform/host/overlay.cpp", "extern const int Glyphs[8];\n");
  write("platform/host/overlay.h", "extern const int Glyphs[8];\n");
  write("files/board_file.cpp", "#include \"board_file.h\"\n#include <emscripten/html5.h>\n");
  write("app/main.cpp", "#include \"platform/sdl/sdl_frontend.h\"\n#include \"game/driver.h\"\n");
  write(
      "server/api.cpp",
      "#include \"game/driver.h\"\n#include <microhttpd.h>\n#include \"platform/host/notices.h\"\n"
      "#include \"app/options.h\"\n#include \"platform/web/page.h\"\n#include \"edit/editor.h\"\n");
  write("files/high_scores.cpp", "#include <sqlite3.h>\n");
  // The editor stands beside the game: neither sees the other.
  write("edit/editor.cpp", "#include \"files/data_check.h\"\n#include \"game/driver.h\"\n");
  write("game/end_of_game.cpp", "#include \"edit/editor.h\"\n");
  // Not a layer: the tests and the tools may include anything.
  write("tests/any_test.cpp", "#include \"app/options.h\"\n#include <SDL.h>\n");
  const std::vector<std::string> expected = {
      "core/helpers.h:2: includes view/cells.h",
      "edit/editor.cpp:2: includes game/driver.h",
      "files/board_file.cpp:1: includes board_file.h",
      "files/board_file.cpp:2: includes emscripten/html5.h",
      "files/high_scores.cpp:1: includes sqlite3.h",
      "game/end_of_game.cpp:1: includes edit/editor.h",
      "platform/host/overlay.cpp:1: declares extern",
      "platform/host/pacer.cpp:1: includes SDL.h",
      "platform/host/pacer.cpp:2: includes platform/sdl/keymap.h",
      "platform/machine/surface.cpp:1: includes platform/host/settings.h",
      "platform/web/page.cpp:1: includes platform/sdl/keymap.h",
      "rules/turn.cpp:4: includes app/options.h",
      "rules/turn.cpp:5: includes platform/machine/runtime.h",
      "server/api.cpp:3: includes platform/host/notices.h",
      "server/api.cpp:4: includes app/options.h",
      "server/api.cpp:5: includes platform/web/page.h",
      "server/api.cpp:6: includes edit/editor.h",
  };
  EXPECT_EQ(LayerViolations(scratch.Folder()), expected);
}

}  // namespace
