/*
 * Plays the game unattended by standing in for its window, and hands back the recorded keys. The
 * trace drives it: each line reaches Heard, which follows the change from menu to play to question
 * and picks a step on a turn line during play, while Poll and WaitForInput supply the keys for
 * menus and waits. Steps are chosen from the board and the monsters' places in the shared game
 * state, by breadth-first distances.
 */
#include "support/bot_player.h"

#include <array>
#include <deque>
#include <limits>
#include <string_view>

#include "core/key_codes.h"
#include "core/state.h"
#include "game/driver.h"
#include "platform/machine/frontend.h"
#include "platform/machine/program_end.h"
#include "platform/machine/runtime.h"
#include "support/scratch.h"
#include "support/testing.h"

namespace {

constexpr int Far = std::numeric_limits<int>::max() / 2;
using Distances = std::array<std::array<int, BoardHeight + 2>, BoardWidth + 2>;

// The bounds come first, so Board is not read for a cell outside them.
bool Open(int x, int y) {
  return x >= 1 && x <= BoardWidth && y >= 1 && y <= BoardHeight && Board[x][y] != CellWall;
}

// The three tables share one index: 2 is the step (-1, 0), sent as ScanLeft.
constexpr int StepX[] = {0, 0, -1, 1};
constexpr int StepY[] = {-1, 1, 0, 0};
constexpr std::uint8_t StepScan[] = {ScanUp, ScanDown, ScanLeft, ScanRight};

// How many steps through the corridors each cell is from (x, y).
Distances StepsFrom(int x, int y) {
  Distances steps;
  for (auto& column : steps) column.fill(Far);
  std::deque<std::pair<int, int>> open{{x, y}};
  steps[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)] = 0;
  while (!open.empty()) {
    auto [cx, cy] = open.front();
    open.pop_front();
    for (int d = 0; d < 4; ++d) {
      const int nx = cx + StepX[d], ny = cy + StepY[d];
      if (!Open(nx, ny)) continue;
      int& to = steps[static_cast<std::size_t>(nx)][static_cast<std::size_t>(ny)];
      // The queue is served in order of distance, so the first value a cell gets is its shortest;
      // a cell already reached is neither changed nor queued again.
      if (to != Far) continue;
      to = steps[static_cast<std::size_t>(cx)][static_cast<std::size_t>(cy)] + 1;
      open.emplace_back(nx, ny);
    }
  }
  return steps;
}

class BotWindow final : public Frontend {
 public:
  BotWindow(std::int64_t lengthMs, int skill) : lengthMs_(lengthMs), skill_(skill) {}

  void Heard(std::string_view line) {
    // Drops the time stamp: "300 key 120" becomes "key 120". A line without a space stays whole,
    // since npos + 1 is 0.
    const std::string_view event = line.substr(line.find(' ') + 1);
    if (event.starts_with("game ")) phase_ = Phase::Play;
    if (event.starts_with("end ")) phase_ = Phase::Question;
    if (event.starts_with("turn ") && phase_ == Phase::Play) Move();
  }

  bool RealTime() const override { return true; }
  bool OpenDisplay(const ScreenSource&, std::string*) override { return true; }
  void CloseDisplay() override {}
  void PassTime(int) override {}
  // The help pages passed over, then the skill typed until it is taken.
  void Poll() override {
    // Keys go out at least 150 ms of machine time apart, and stop once a "game " line has moved
    // the phase on.
    if (phase_ != Phase::Menu || VirtualNowMs() < nextMenuKey_) return;
    nextMenuKey_ = VirtualNowMs() + 150;
    // Esc goes first and the skill digit each time after it. Skill 9 becomes '0' + 9, the byte
    // '9', so the skill has to be a single digit.
    Type(escaped_ ? static_cast<std::uint8_t>('0' + skill_) : KeyEsc);
    escaped_ = true;
  }
  std::int64_t WaitForInput() override {
    if (phase_ == Phase::Question) {
      Type(VirtualNowMs() >= lengthMs_ ? 'n' : 'y');
      phase_ = Phase::Menu;
      // Makes Poll begin the next round of menus with Esc again.
      escaped_ = false;
    } else {
      Type(KeyEsc);
    }
    return 1;
  }
  void SpeakerOn(double) override {}
  void SpeakerOff() override {}

 private:
  enum class Phase { Menu, Play, Question };

  void Type(std::uint8_t byte) { Input().Press({{byte, 0}, 1}); }

  // The step that keeps the player furthest from both monsters, a dot or a
  // treasure breaking ties; the random jump when they are upon him.
  void Move() {
    const Distances grimpler = StepsFrom(GrimplerX, GrimplerY);
    const Distances flonkard = StepsFrom(FlonkardX, FlonkardY);
    auto safety = [&](int x, int y) {
      const auto cx = static_cast<std::size_t>(x), cy = static_cast<std::size_t>(y);
      return std::min(grimpler[cx][cy], flonkard[cx][cy]);
    };
    int best = -1;
    // Standing still sets the score to beat, so best stays -1 unless some step is strictly better;
    // among equal steps the first one tried wins.
    int bestScore = safety(PlayerX, PlayerY) * 10;
    for (int d = 0; d < 4; ++d) {
      const int x = PlayerX + StepX[d], y = PlayerY + StepY[d];
      if (!Open(x, y)) continue;
      const std::int16_t code = Board[x][y];
      // One step of distance counts 10 and food at most 6, so food cannot outweigh distance: a
      // treasure at distance 4 gives 46, an empty cell at distance 5 gives 50.
      const int score = safety(x, y) * 10 + (code == CellDot ? 3 : 0) + (IsTreasure(code) ? 6 : 0);
      if (score > bestScore) {
        best = d;
        bestScore = score;
      }
    }
    // A score of 10 is distance 1 with nothing to eat. A dot at distance 1 makes 13, and the step
    // is taken instead of the jump.
    if (bestScore <= 10 && JumpsUsed < JumpsAllowed) {
      Type(KeyEsc);
    } else if (best >= 0) {
      Input().Press({{ExtendedKeyPrefix, StepScan[best]}, 2});
    }
  }

  const std::int64_t lengthMs_;
  const int skill_;
  Phase phase_ = Phase::Menu;
  bool escaped_ = false;
  std::int64_t nextMenuKey_ = 0;
};

}  // namespace

std::string RecordBotSession(std::uint32_t seed, std::int64_t lengthMs, int skill) {
  const ScratchFolder scratch("bot");
  const std::string recording = scratch.Path("bot.keys");
  auto bot = std::make_unique<BotWindow>(lengthMs, skill);
  // Kept for the trace sink, because bot is empty once it has been moved into the setup.
  BotWindow* player = bot.get();
  MachineSetup setup;
  setup.seed = seed;
  setup.recordFile = recording;
  setup.traceSink = [player](std::string_view line) { player->Heard(line); };
  setup.frontend = std::move(bot);
  std::string why;
  if (!StartMachine(std::move(setup), &why)) return {};
  ResetGameState();
  try {
    RunGame("");
  } catch (const ProgramEnd& end) {
    // ExitProgram ends the game by throwing, which lands here; the machine is finished before the
    // recording is read back.
    FinishMachine(end.code);
  }
  return ReadWholeFile(recording);
}
