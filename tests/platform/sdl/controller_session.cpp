// A whole session played with a game controller alone, through SDL's
// virtual joysticks, with the real window front end (on SDL's dummy
// display, the sound on its dummy device): the help pages turned with A,
// skill 9 chosen with the shoulder buttons and typed with Start, a held
// stick repeating, the random jump on B, a walk to the pot of gold on the
// D-pad and the stick, yes on Y; then skill 1 and no on X. The first
// controller is plugged in before the game starts and pulled out during
// play, a second one plugged in then. Every step waits for what the game
// does (a trace line, a look at the keyboard, a wait for a key); a step
// that never comes fails the session after a minute.
// With "watching", a recording is watched with the replay player instead,
// and the options screen opened over it takes the D-pad and B from the
// player's own buttons (a jump, a turn on) while it is open.
// Usage: controller_session GAME_DATA_FOLDER [watching]
// This program has its own main, on every system.
#define SDL_MAIN_HANDLED
#include <SDL.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <mutex>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "core/state.h"
#include "game/driver.h"
#include "platform/machine/keys_file.h"
#include "platform/machine/program_end.h"
#include "platform/machine/runtime.h"
#include "platform/machine/watching.h"
#include "platform/sdl/sdl_frontend.h"
#include "support/scratch.h"
#include "support/system_calls.h"

namespace {

constexpr auto LongestStep = std::chrono::seconds(60);

// What the game did, as the session's steps wait for it.
struct Watch {
  std::mutex mutex;
  std::condition_variable changed;
  std::vector<std::string> lines;    // the trace, without time stamps
  long looks = 0;                    // the front end's looks at its events
  bool waitingForKey = false;        // the game waits in ReadKeyByte
  std::vector<bool> fullScreenKept;  // the options screen's changes, as kept
  bool ended = false;
} watch;

void Changed(const std::function<void()>& change) {
  {
    std::lock_guard lock(watch.mutex);
    change();
  }
  watch.changed.notify_all();
}

[[noreturn]] void Fail(const std::string& why) {
  std::fprintf(stderr, "FAIL: %s\n", why.c_str());
  std::fflush(stderr);
  std::_Exit(1);
}

// Waits until done() holds, the watch locked.
void WaitFor(const std::string& what, const std::function<bool()>& done) {
  std::unique_lock lock(watch.mutex);
  if (!watch.changed.wait_for(lock, LongestStep, [&] { return done() || watch.ended; }) ||
      (!done() && watch.ended)) {
    Fail("the game never came to: " + what);
  }
}

// The window front end, watched: every look at the events it makes counts.
class WatchedFrontend final : public Frontend {
 public:
  explicit WatchedFrontend(std::unique_ptr<Frontend> inner) : inner_(std::move(inner)) {}
  void ConnectInput(FrontendInput& input) override { inner_->ConnectInput(input); }
  bool RealTime() const override { return inner_->RealTime(); }
  bool OpenDisplay(const ScreenSource& screen, std::string* why) override {
    return inner_->OpenDisplay(screen, why);
  }
  void CloseDisplay() override { inner_->CloseDisplay(); }
  void PassTime(int ms) override {
    inner_->PassTime(ms);
    Looked();
  }
  void Poll() override {
    inner_->Poll();
    Looked();
  }
  std::int64_t WaitForInput() override {
    Changed([] { watch.waitingForKey = true; });
    const std::int64_t ms = inner_->WaitForInput();
    Changed([] { watch.waitingForKey = false; });
    Looked();
    return ms;
  }
  void SpeakerOn(double hz) override { inner_->SpeakerOn(hz); }
  void SpeakerOff() override { inner_->SpeakerOff(); }

 private:
  static void Looked() {
    Changed([] { ++watch.looks; });
  }
  std::unique_ptr<Frontend> inner_;
};

// A virtual controller with the standard layout: SDL maps its buttons and
// axes in its own order, so it is a GameController.
class VirtualPad {
 public:
  VirtualPad() {
    index_ = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                       SDL_CONTROLLER_BUTTON_MAX, 0);
    if (index_ < 0) Fail(std::string("cannot attach a virtual joystick: ") + SDL_GetError());
    joystick_ = SDL_JoystickOpen(index_);
    if (!joystick_) Fail(std::string("cannot open the virtual joystick: ") + SDL_GetError());
  }
  // Waits until the window has taken the controller as its own: a button
  // pressed before that is lost, as on a real one just plugged in. (The
  // window's looks at its events come on its own grid, not at every look
  // the game takes.)
  void WaitUntilTaken() {
    const SDL_JoystickID id = SDL_JoystickInstanceID(joystick_);
    WaitFor("the window taking the controller",
            [id] { return SDL_GameControllerFromInstanceID(id) != nullptr; });
  }
  void Unplug() {
    SDL_JoystickClose(joystick_);
    SDL_JoystickDetachVirtual(index_);
  }
  void Button(SDL_GameControllerButton button, bool down) {
    SDL_JoystickSetVirtualButton(joystick_, button, down ? 1 : 0);
  }
  void Stick(int x, int y) {
    SDL_JoystickSetVirtualAxis(joystick_, SDL_CONTROLLER_AXIS_LEFTX, static_cast<Sint16>(x));
    SDL_JoystickSetVirtualAxis(joystick_, SDL_CONTROLLER_AXIS_LEFTY, static_cast<Sint16>(y));
  }

 private:
  int index_ = -1;
  SDL_Joystick* joystick_ = nullptr;
};

// Counts of what the session has seen so far.
std::size_t LinesSoFar() {
  std::lock_guard lock(watch.mutex);
  return watch.lines.size();
}

// The first line from index from on that starts with prefix.
std::optional<std::string> LineFrom(std::size_t from, const std::string& prefix) {
  for (std::size_t i = from; i < watch.lines.size(); ++i) {
    if (watch.lines[i].rfind(prefix, 0) == 0) return watch.lines[i];
  }
  return std::nullopt;
}

std::string WaitForLine(std::size_t from, const std::string& prefix) {
  std::string found;
  WaitFor("\"" + prefix + "\"", [&] {
    const auto line = LineFrom(from, prefix);
    if (line) found = *line;
    return line.has_value();
  });
  return found;
}

// Two more looks at the events: the one under way may have missed a change.
void WaitForLooks() {
  long from = 0;
  {
    std::lock_guard lock(watch.mutex);
    from = watch.looks;
  }
  WaitFor("a look at the controller", [&] { return watch.looks >= from + 2; });
}

// A button pressed and let go, each seen by the window; with expected,
// the byte the game must then read.
void Tap(VirtualPad& pad, SDL_GameControllerButton button, std::optional<int> expected = {}) {
  const std::size_t from = LinesSoFar();
  pad.Button(button, true);
  if (expected) WaitForLine(from, "key " + std::to_string(*expected));
  WaitForLooks();
  pad.Button(button, false);
  WaitForLooks();
}

void WaitUntilAskedForAKey() {
  WaitFor("the question's wait for a key", [] { return watch.waitingForKey; });
}

struct Cell {
  int x, y;
};

// The board of a "board ROWS" line, rows 1..22 of columns 1..39.
std::vector<std::string> BoardOf(const std::string& line) {
  std::vector<std::string> rows;
  std::stringstream fields(line.substr(line.find(' ') + 1));
  for (std::string row; std::getline(fields, row, '/');) rows.push_back(row);
  if (rows.size() != 22) Fail("a board line of " + std::to_string(rows.size()) + " rows");
  return rows;
}

char At(const std::vector<std::string>& board, Cell cell) {
  return board[cell.y - 1][cell.x - 1];
}

Cell Find(const std::vector<std::string>& board, char what) {
  for (int y = 1; y <= 22; ++y) {
    for (int x = 1; x <= 39; ++x) {
      if (At(board, {x, y}) == what) return {x, y};
    }
  }
  Fail(std::string("no ") + what + " on the board");
}

enum Way { Up, Down, Left, Right };
constexpr int StepX[] = {0, 0, -1, 1};
constexpr int StepY[] = {-1, 1, 0, 0};
constexpr SDL_GameControllerButton WayButton[] = {
    SDL_CONTROLLER_BUTTON_DPAD_UP, SDL_CONTROLLER_BUTTON_DPAD_DOWN, SDL_CONTROLLER_BUTTON_DPAD_LEFT,
    SDL_CONTROLLER_BUTTON_DPAD_RIGHT};
constexpr int WayScanCode[] = {72, 80, 75, 77};

bool Open(const std::vector<std::string>& board, Cell cell) {
  return cell.x >= 1 && cell.x <= 39 && cell.y >= 1 && cell.y <= 22 && At(board, cell) != '#';
}

// The shortest way through the corridors, breadth first.
std::vector<Way> WayTo(const std::vector<std::string>& board, Cell from, Cell to) {
  std::vector<int> cameBy(40 * 23, -1);
  std::deque<Cell> queue{from};
  cameBy[from.y * 40 + from.x] = 4;
  while (!queue.empty()) {
    const Cell cell = queue.front();
    queue.pop_front();
    for (int way = 0; way < 4; ++way) {
      const Cell next{cell.x + StepX[way], cell.y + StepY[way]};
      if (!Open(board, next) || cameBy[next.y * 40 + next.x] >= 0) continue;
      cameBy[next.y * 40 + next.x] = way;
      queue.push_back(next);
    }
  }
  std::vector<Way> ways;
  for (Cell cell = to; cell.x != from.x || cell.y != from.y;) {
    const int way = cameBy[cell.y * 40 + cell.x];
    if (way < 0) Fail("no way to the pot of gold");
    ways.insert(ways.begin(), static_cast<Way>(way));
    cell = {cell.x - StepX[way], cell.y - StepY[way]};
  }
  return ways;
}

bool GameOver(std::size_t from) {
  std::lock_guard lock(watch.mutex);
  return LineFrom(from, "end ").has_value();
}

// The player's cell from the latest turn line.
Cell PlayerFromTurn(std::size_t from) {
  const std::string turn = WaitForLine(from, "turn ");
  const std::size_t at = turn.find("player=") + 7;
  return {std::stoi(turn.substr(at)), std::stoi(turn.substr(turn.find(',', at) + 1))};
}

// One step: on the D-pad, or every third on the stick, pushed to the rim
// and back to the middle.
void Step(VirtualPad& pad, Way way, int count) {
  const std::size_t from = LinesSoFar();
  if (count % 3 == 2) {
    pad.Stick(StepX[way] * 32767, StepY[way] * 32767);
    WaitFor("a step on the stick", [&] {
      return LineFrom(from, "key " + std::to_string(WayScanCode[way])) || LineFrom(from, "end ");
    });
    pad.Stick(0, 0);
    WaitForLooks();
  } else {
    pad.Button(WayButton[way], true);
    WaitFor("a step on the D-pad", [&] {
      return LineFrom(from, "key " + std::to_string(WayScanCode[way])) || LineFrom(from, "end ");
    });
    pad.Button(WayButton[way], false);
    WaitForLooks();
  }
}

// Where the player is by now: from a known cell, every arrow the game has
// read since moves him unless a wall or the edge is in the way.
struct Known {
  Cell cell;
  std::size_t from;  // the trace line from which on the keys count
};

Cell PlayerNow(const std::vector<std::string>& board, Known known) {
  std::lock_guard lock(watch.mutex);
  Cell cell = known.cell;
  bool extended = false;
  for (std::size_t i = known.from; i < watch.lines.size(); ++i) {
    if (watch.lines[i].rfind("key ", 0) != 0) continue;
    const int byte = std::stoi(watch.lines[i].substr(4));
    if (extended) {
      for (int way = 0; way < 4; ++way) {
        const Cell next{cell.x + StepX[way], cell.y + StepY[way]};
        if (byte == WayScanCode[way] && Open(board, next)) cell = next;
      }
    }
    extended = byte == 0 && !extended;
  }
  return cell;
}

// Walks to the pot of gold, a step at a time from where the player is,
// until the game ends (the pot taken, or the player caught on the way).
void WalkToTheGold(VirtualPad& pad, const std::vector<std::string>& board, Known known,
                   std::size_t gameFrom) {
  const Cell gold = Find(board, '0');
  for (int count = 0; !GameOver(gameFrom); ++count) {
    const std::vector<Way> ways = WayTo(board, PlayerNow(board, known), gold);
    if (ways.empty()) break;
    Step(pad, ways.front(), count);
  }
  WaitForLine(gameFrom, "end ");
}

// Holding the stick on the way to the gold: the held direction repeats as
// a held key does, three presses from one push.
void HoldTheStick(VirtualPad& pad, const std::vector<std::string>& board, Known known) {
  const std::vector<Way> ways = WayTo(board, PlayerNow(board, known), Find(board, '0'));
  if (ways.empty()) Fail("the player starts on the gold");
  const Way way = ways.front();
  const std::size_t from = LinesSoFar();
  pad.Stick(StepX[way] * 30000, StepY[way] * 30000);
  const std::string scan = "key " + std::to_string(WayScanCode[way]);
  WaitFor("three presses from one push of the stick", [&] {
    int count = 0;
    for (std::size_t i = from; i < watch.lines.size(); ++i) count += watch.lines[i] == scan;
    return count >= 3 || LineFrom(from, "end ").has_value();
  });
  pad.Stick(0, 0);
  WaitForLooks();
}

// Pages, then the skill chosen by stepping the digit with a shoulder.
void ChooseSkill(VirtualPad& pad, int upSteps, int skill) {
  Tap(pad, SDL_CONTROLLER_BUTTON_A, 13);
  Tap(pad, SDL_CONTROLLER_BUTTON_A, 13);
  for (int i = 0; i < upSteps; ++i) Tap(pad, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER);
  const std::size_t from = LinesSoFar();
  Tap(pad, SDL_CONTROLLER_BUTTON_START, '0' + skill);
  WaitForLine(from, "game " + std::to_string(skill));
}

// The options screen with the controller alone: Back and Start together
// open it over the first help page, the D-pad changes the first row (full
// screen) there and back, each change kept as it is made, and B closes it;
// the game then goes on where it stood (its next key is A's Enter, and no
// button pressed under the options reached it).
void ChangeAnOption(VirtualPad& pad) {
  // Back alone pauses, and a paused game looks at nothing: both at once.
  pad.Button(SDL_CONTROLLER_BUTTON_BACK, true);
  pad.Button(SDL_CONTROLLER_BUTTON_START, true);
  const SDL_GameControllerButton ways[] = {SDL_CONTROLLER_BUTTON_DPAD_RIGHT,
                                           SDL_CONTROLLER_BUTTON_DPAD_LEFT};
  for (std::size_t step = 0; step < 2; ++step) {
    pad.Button(ways[step], true);
    WaitFor("the options screen keeping change " + std::to_string(step + 1),
            [&] { return watch.fullScreenKept.size() > step; });
    pad.Button(ways[step], false);
  }
  pad.Button(SDL_CONTROLLER_BUTTON_START, false);
  pad.Button(SDL_CONTROLLER_BUTTON_BACK, false);
  // The game looks at its keys again only once the options have closed.
  pad.Button(SDL_CONTROLLER_BUTTON_B, true);
  WaitForLooks();
  pad.Button(SDL_CONTROLLER_BUTTON_B, false);
  WaitForLooks();
}

void Session() {
  auto first = std::make_unique<VirtualPad>();  // plugged in before the game
  first->WaitUntilTaken();
  ChangeAnOption(*first);

  std::size_t gameFrom = LinesSoFar();
  ChooseSkill(*first, 8, 9);  // 1 stepped up to 9
  const std::size_t boardAt = LinesSoFar();
  const std::vector<std::string> board = BoardOf(WaitForLine(gameFrom, "board "));
  HoldTheStick(*first, board, {Find(board, 'P'), boardAt});

  // Pulled out during play; another one plugged in takes over.
  first->Unplug();
  VirtualPad second;
  second.WaitUntilTaken();
  std::size_t from = LinesSoFar();
  Tap(second, SDL_CONTROLLER_BUTTON_B, 27);  // the random jump
  const std::size_t landed = LinesSoFar();
  WalkToTheGold(second, board, {PlayerFromTurn(from), landed}, gameFrom);
  WaitUntilAskedForAKey();
  Tap(second, SDL_CONTROLLER_BUTTON_Y, 'y');

  gameFrom = LinesSoFar();
  ChooseSkill(second, 1, 1);  // 9 steps around to 1
  const std::size_t boardAt2 = LinesSoFar();
  const std::vector<std::string> board2 = BoardOf(WaitForLine(gameFrom, "board "));
  WalkToTheGold(second, board2, {Find(board2, 'P'), boardAt2}, gameFrom);
  WaitUntilAskedForAKey();
  from = LinesSoFar();
  second.Button(SDL_CONTROLLER_BUTTON_X, true);
  WaitForLine(from, "key 110");
}

// Over the replay the options screen opens and changes as over the game,
// and the window is then closed: had a button under it reached the replay
// player, the changes would never have been kept.
void WatchingSession() {
  VirtualPad pad;
  pad.WaitUntilTaken();
  ChangeAnOption(pad);
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
}

// A recording of a game at skill 3 in which the player stands still.
constexpr const char* Watched = "seed 7\n0 ESC\n300 3\n600000 QUIT\n";

int Watching() {
  KeysScript script;
  std::string why;
  if (!ParseKeysFile(Watched, "watched.keys", &script, &why)) Fail(why);
  MachineSetup setup;
  setup.seed = *script.seed;
  setup.script = std::move(script.keys);
  const auto kept = [](const WindowSettings&, const WindowSettings& after) {
    Changed([&] { watch.fullScreenKept.push_back(after.fullScreen); });
    return std::string();
  };
  WindowSettings settings;
  settings.watching = true;
  setup.frontend =
      std::make_unique<WatchedFrontend>(MakeWindowFrontend(settings, nullptr, {}, kept));
  if (!StartMachine(std::move(setup), &why)) Fail(why);
  std::thread viewer(WatchingSession);
  const int code = FinishMachine(WatchRecording(
      [] {
        ResetGameState();
        RunGame("flonkard.ini");
      },
      [] {
        return GameStanding{Level, Score};
      }));
  Changed([] { watch.ended = true; });
  viewer.join();
  std::lock_guard lock(watch.mutex);
  if (watch.fullScreenKept != std::vector<bool>{true, false})
    Fail("the options screen over the replay kept " + std::to_string(watch.fullScreenKept.size()) +
         " changes");
  if (code != 0) Fail("exit " + std::to_string(code) + " after the window closed");
  std::printf("controller over a replay: 2 changes kept on the options screen, exit 0\n");
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const bool watching = argc == 3 && std::string(argv[2]) == "watching";
  if (argc != 2 && !watching) {
    std::fprintf(stderr, "usage: controller_session GAME_DATA_FOLDER [watching]\n");
    return 2;
  }
  // No display, no sound device, and no window focus to be had: the
  // controller is heard all the same.
  SetEnvironment("SDL_VIDEODRIVER", "dummy");
  SetEnvironment("SDL_AUDIODRIVER", "dummy");
  SetEnvironment("SDL_JOYSTICK_ALLOW_BACKGROUND_EVENTS", "1");
  const std::filesystem::path data = std::filesystem::absolute(argv[1]);
  ScratchFolder scratch("pad");
  scratch.CopyIn(data, {"flonkard.ini", "board.dat", "figures.dat"});
  InFolder inside(scratch.Folder());
  if (SDL_InitSubSystem(SDL_INIT_JOYSTICK) != 0) {
    std::fprintf(stderr, "SKIP: no joystick support: %s\n", SDL_GetError());
    return 77;
  }
  if (watching) return Watching();

  MachineSetup setup;
  setup.seed = 7;
  setup.traceSink = [](std::string_view line) {
    const std::string text(line.substr(line.find(' ') + 1));
    Changed([&] { watch.lines.push_back(text); });
  };
  const auto kept = [](const WindowSettings&, const WindowSettings& after) {
    Changed([&] { watch.fullScreenKept.push_back(after.fullScreen); });
    return std::string();
  };
  setup.frontend =
      std::make_unique<WatchedFrontend>(MakeWindowFrontend(WindowSettings{}, nullptr, {}, kept));
  std::string why;
  if (!StartMachine(std::move(setup), &why)) Fail(why);
  std::thread player(Session);
  int code = -1;
  try {
    RunGame("flonkard.ini");
  } catch (const ProgramEnd& end) {
    code = FinishMachine(end.code);
  }
  Changed([] { watch.ended = true; });
  player.join();
  std::lock_guard lock(watch.mutex);
  int games = 0, ends = 0, jumps = 0;
  for (const std::string& line : watch.lines) {
    games += line.rfind("game ", 0) == 0;
    ends += line.rfind("end ", 0) == 0;
    jumps += line == "key 27";
  }
  if (watch.fullScreenKept != std::vector<bool>{true, false})
    Fail("the options screen kept " + std::to_string(watch.fullScreenKept.size()) + " changes");
  if (code != 0 || games != 2 || ends != 2 || jumps != 1) {
    Fail("exit " + std::to_string(code) + " after " + std::to_string(games) + " games, " +
         std::to_string(ends) + " ends, " + std::to_string(jumps) + " jumps");
  }
  std::printf("controller session: 2 games (skill 9, then 1), %zu trace lines, exit 0\n",
              watch.lines.size());
  for (const std::string& line : watch.lines) {
    if (line.rfind("end ", 0) == 0) std::printf("  %s\n", line.c_str());
  }
  return 0;
}
