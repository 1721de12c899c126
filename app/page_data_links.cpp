// What the page's script asks of its data sets and of the share links of
// mazes, in the page's editing program (web_program.h): on an instance of it
// that runs no game, the browser's storage mounted at the game's folder,
// or on a run that is over.
#include <emscripten.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "app/page_data.h"
#include "core/content_hash.h"
#include "core/machine.h"
#include "core/state.h"
#include "edit/share_link.h"
#include "files/ini_file.h"

namespace {

// Where a link's recording is put for the page to watch, and where the
// page's script finds it.
constexpr const char* SharedRecording = "/keys/shared.keys";

// What the last of the calls below could not do, in the player's words.
std::string Refusal;

bool MakeFolder(const std::string& folder, std::string* why) {
  if (mkdir(folder.c_str(), 0755) == 0 || EntryExists(folder)) return true;
  *why = "cannot make " + folder;
  return false;
}

bool WriteSet(const std::string& folder, const SharedData& data, const SharedNames& names,
              std::string* why) {
  if (!MakeFolder(folder, why)) return false;
  return ReplaceFileAtomically(folder + "/" + std::string(DefaultIniFile), data.Ini, why) &&
         ReplaceFileAtomically(folder + "/" + names.Figures, data.Figures, why) &&
         ReplaceFileAtomically(folder + "/" + names.Boards, data.Boards, why);
}

}  // namespace

extern "C" {

// A share link's text opened: its data set put in a folder of its own in
// the game's folder, whose name it returns; a recording it carries is put
// where the page watches it from. Nothing is written for a link that is
// refused: "" then, and flonkard_link_refusal() says why.
EMSCRIPTEN_KEEPALIVE const char* flonkard_open_data_link(const char* gameFolder, const char* text) {
  umask(022);
  static std::string opened;
  opened.clear();
  SharedData data;
  SharedNames names;
  if (!ReadDataLink(text, &data, &names, &Refusal)) return "";
  SharedData mazes = data;
  mazes.Recording.clear();
  const std::string name = std::string(LinkSetPrefix) + ContentHash(DataLinkText(mazes));
  std::string why;
  if (!WriteSet(std::string(gameFolder) + "/" + name, data, names, &why) ||
      (!data.Recording.empty() && !ReplaceFileAtomically(SharedRecording, data.Recording, &why))) {
    Refusal = "the shared mazes cannot be kept in this browser's storage: " + why;
    return "";
  }
  if (data.Recording.empty()) RemoveFile(SharedRecording);
  opened = name;
  return opened.c_str();
}

// The share link of the data set the game played in (the current folder),
// with the recording named when one is: "" when it cannot be made, and
// flonkard_link_refusal() says why.
EMSCRIPTEN_KEEPALIVE const char* flonkard_data_link(const char* recording) {
  static std::string link;
  link.clear();
  SharedData data;
  if (!SharedDataHere("", &data, &Refusal)) return "";
  if (*recording != '\0') {
    std::string why;
    if (ReadRegularFile(recording, MaxFileBytes, &data.Recording, &why) != FileRead::Read) {
      Refusal = "the game's recording cannot be read: " + why;
      return "";
    }
  }
  link = DataLinkText(data);
  return link.c_str();
}

EMSCRIPTEN_KEEPALIVE const char* flonkard_link_refusal() {
  return Refusal.c_str();
}

// The data set's three files as the game opens them, one path a line: the
// initialisation file and the figures and board files it names; "" when
// the set cannot be entered, and flonkard_link_refusal() says why. The
// shipped data is read where it ships, the own set is filled from it as
// a run fills it (the storage may hold it half made, and is not written).
EMSCRIPTEN_KEEPALIVE const char* flonkard_data_set_files(const char* gameFolder,
                                                         const char* shipped, const char* name) {
  umask(022);
  static std::string files;
  files.clear();
  const std::string folder =
      *name == '\0' ? std::string(shipped) : std::string(gameFolder) + "/" + name;
  if (*name == '\0' ? chdir(shipped) != 0
                    : !EnterPageDataSet(gameFolder, shipped, name, &Refusal)) {
    if (*name == '\0') Refusal = "the shipped data cannot be read";
    return "";
  }
  ReadIniSettings("");
  for (const std::string* file : {&IniFileName, &FiguresFileName, &BoardFileName})
    files += folder + "/" + file->substr(0, OpenNameLength) + "\n";
  return files.c_str();
}

// The data set from, in the game's folder, copied over the set to, which
// is made if need be: 1, or 0 and flonkard_link_refusal() says why.
EMSCRIPTEN_KEEPALIVE int flonkard_copy_data_set(const char* gameFolder, const char* shipped,
                                                const char* from, const char* to) {
  umask(022);
  std::string why;
  if (!EnterPageDataSet(gameFolder, shipped, from, &Refusal)) return 0;
  SharedData data;
  if (!SharedDataHere("", &data, &Refusal)) return 0;
  const SharedNames names{FiguresFileName.substr(0, OpenNameLength),
                          BoardFileName.substr(0, OpenNameLength), ""};
  if (!WriteSet(std::string(gameFolder) + "/" + to, data, names, &why)) {
    Refusal = "the mazes cannot be kept in this browser's storage: " + why;
    return 0;
  }
  return 1;
}
}
