// `trevalon sim --frame-times`: a line for every frame of a whole level, with its wall time and the time
// of each step, that a spreadsheet or `sort` can read.
#include <gtest/gtest.h>

#include <sstream>

#include "app/LevelTrace.h"

namespace trevalon {
namespace {

using testing::readFile;
using testing::ScratchFolder;

// Splits at every comma with no regard for quotes. An empty cell at the very end is lost, so
// "a,b," gives two cells and a row lacking its last value fails the cell count below.
std::vector<std::string> splitCsv(const std::string& line) {
  std::vector<std::string> cells;
  std::stringstream in(line);
  for (std::string cell; std::getline(in, cell, ',');) cells.push_back(cell);
  return cells;
}

TEST(FrameTimes, EveryFrameOfAWholeLevelHasItsWallTimeAndItsSteps) {
  ScratchFolder scratch;
  const auto csv = scratch / "frames.csv";
  const testing::LevelRun run = testing::playLevel(1, 1, scratch, "--frame-times '" + csv.string() + "'");
  ASSERT_EQ(run.result.status, 0) << run.result.err;
  ASSERT_TRUE(run.first(testing::isShown("VictoryPanel")));
  // The frame of the last traced event is the number of rows the table must have.
  const int lastFrame = run.events.back()["f"];

  std::istringstream lines(readFile(csv));
  std::string header;
  ASSERT_TRUE(std::getline(lines, header));
  const std::vector<std::string> columns = splitCsv(header);
  // The order matters: the loop below reads cells by position, 3 for wall_us and 7 for physics_us.
  const std::vector<std::string> expected = {
      "frame",     "u",          "scene",      "wall_us",  "load_us",     "input_us",
      "starts_us", "physics_us", "updates_us", "calls_us", "routines_us", "late_updates_us",
      "draw_us",   "removal_us", "store_us",   "wait_us",  "audio_us"};
  ASSERT_EQ(columns, expected);

  int frames = 0;
  double physics = 0;
  for (std::string line; std::getline(lines, line);) {
    const std::vector<std::string> cells = splitCsv(line);
    ASSERT_EQ(cells.size(), columns.size()) << line;
    ++frames;
    EXPECT_EQ(std::stoi(cells[0]), frames) << "one line a frame, in order";
    // At 35 frames a second, row 70 must hold 2.0 here.
    EXPECT_NEAR(std::stod(cells[1]), frames / 35.0, 1e-4);
    EXPECT_EQ(cells[2], "Level1");
    double steps = 0;
    // The step times start after the first four columns.
    for (size_t i = 4; i < cells.size(); ++i) {
      EXPECT_GE(std::stod(cells[i]), 0) << columns[i] << " in " << line;
      steps += std::stod(cells[i]);
    }
    // Time outside the steps is allowed; with a wall time of 100, steps adding up to 100.4 pass
    // and 100.6 fail.
    EXPECT_LE(steps, std::stod(cells[3]) + 0.5) << "the steps lie within the frame's wall time: " << line;
    physics += std::stod(cells[7]);
  }
  EXPECT_EQ(frames, lastFrame);
  // A single frame may show zero physics time, but not the whole level.
  EXPECT_GT(physics, 0);
}

}  // namespace
}  // namespace trevalon
