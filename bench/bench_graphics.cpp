// How fast the tile fill paints, against two references over the same area: a naive flood fill
// that visits pixel by pixel from a queue, and a plain loop that writes as many pixels. Three
// scenes: the whole mode 9 screen, the mode 8 preview viewport, and a maze of one-pixel walls,
// where every run is short (the worst case for a fill that works in runs).
//
// Each fill alternates between two tiles that differ at every pixel, so every fill repaints the
// whole area from the same state and the planes never need resetting between iterations.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "services/graphics/draw.h"
#include "services/graphics/modes.h"
#include "services/graphics/paint.h"

namespace {

using vx::gfx::Plane;
using vx::gfx::Rect;

constexpr uint8_t kBorder = 15;  // the default foreground of modes 7 to 9
constexpr int kTileRows = 16;
const char* const kRate = "pixels/s";

// Tile colours by row and x mod 8, all below the border colour.
using TileColours = std::array<std::array<uint8_t, 8>, kTileRows>;

std::vector<uint8_t> encode(const TileColours& colours) {
  std::vector<uint8_t> tile;
  for (const auto& row : colours)
    for (int plane = 0; plane < 4; ++plane) {
      uint8_t byte = 0;
      for (int i = 0; i < 8; ++i)
        if (row[i] & (1 << plane)) byte |= static_cast<uint8_t>(0x80 >> i);
      tile.push_back(byte);
    }
  return tile;
}

struct Scene {
  std::string name;
  int width = 0, height = 0;
  Rect clip;
  int x = 0, y = 0;             // where the fill starts
  std::vector<uint8_t> pixels;  // walls in the border colour, the rest in tile `colours[1]`
  std::array<TileColours, 2> colours{};
  std::array<std::vector<uint8_t>, 2> tiles;
  long long area_px = 0;  // pixels a fill paints
};

void set_tiles(Scene& s) {
  std::mt19937 rng(16);
  std::uniform_int_distribution<int> colour(0, kBorder - 1);
  for (int r = 0; r < kTileRows; ++r)
    for (int i = 0; i < 8; ++i) {
      s.colours[0][r][i] = static_cast<uint8_t>(colour(rng));
      s.colours[1][r][i] = static_cast<uint8_t>((s.colours[0][r][i] + 1) % kBorder);
    }
  s.tiles = {encode(s.colours[0]), encode(s.colours[1])};
}

// Paints the open pixels in the second tile's colours and counts them, so that the first fill
// starts from the state every later fill of the same tile finds.
void finish(Scene& s) {
  s.area_px = 0;
  for (int y = s.clip.top; y <= s.clip.bottom; ++y)
    for (int x = s.clip.left; x <= s.clip.right; ++x) {
      uint8_t& p = s.pixels[static_cast<size_t>(y * s.width + x)];
      if (p == kBorder) continue;
      p = s.colours[1][y % kTileRows][x % 8];
      ++s.area_px;
    }
}

// A screen of the mode's size, all pixels 0, filled from (0, 0) over the whole screen.
Scene blank(const char* name, int mode_number) {
  const vx::gfx::ModeInfo& mode = *vx::gfx::find_mode(mode_number);
  Scene s;
  s.name = name;
  s.width = mode.width_px;
  s.height = mode.height_px;
  s.clip = {0, 0, s.width - 1, s.height - 1};
  s.pixels.assign(static_cast<size_t>(s.width * s.height), 0);
  return s;
}

Scene full_screen() {
  Scene s = blank("full_screen", 9);
  set_tiles(s);
  finish(s);
  return s;
}

Scene mode8_preview() {
  Scene s = blank("mode8_preview", 8);
  s.clip = {320, 24, 600, 140};
  s.x = s.clip.left + 1;
  s.y = s.clip.top + 1;
  Plane plane{s.pixels.data(), s.width, s.height};
  vx::gfx::draw_box(plane, plane.bounds(), 319, 23, 601, 141, 2);
  set_tiles(s);
  finish(s);
  return s;
}

// A perfect maze on the mode 9 screen: one-pixel corridors between one-pixel walls, carved from
// (1, 1) by a depth-first walk with a fixed seed, so every corridor pixel is reachable.
Scene maze() {
  Scene s = blank("maze", 9);
  s.x = 1;
  s.y = 1;
  std::fill(s.pixels.begin(), s.pixels.end(), kBorder);
  const int cells_x = (s.width - 1) / 2, cells_y = (s.height - 1) / 2;
  auto open = [&](int x, int y) { s.pixels[static_cast<size_t>(y * s.width + x)] = 0; };
  std::vector<bool> seen(static_cast<size_t>(cells_x * cells_y), false);
  std::vector<std::pair<int, int>> path = {{0, 0}};
  seen[0] = true;
  open(1, 1);
  std::mt19937 rng(1987);
  constexpr std::array<std::pair<int, int>, 4> kSteps = {{{1, 0}, {-1, 0}, {0, 1}, {0, -1}}};
  while (!path.empty()) {
    const auto [cx, cy] = path.back();
    std::array<std::pair<int, int>, 4> next;
    int count = 0;
    for (const auto& [dx, dy] : kSteps) {
      const int nx = cx + dx, ny = cy + dy;
      if (nx >= 0 && ny >= 0 && nx < cells_x && ny < cells_y && !seen[ny * cells_x + nx])
        next[count++] = {nx, ny};
    }
    if (count == 0) {
      path.pop_back();
      continue;
    }
    const auto [nx, ny] = next[std::uniform_int_distribution<int>(0, count - 1)(rng)];
    seen[ny * cells_x + nx] = true;
    open(cx + nx + 1, cy + ny + 1);  // the wall pixel between the two cells
    open(2 * nx + 1, 2 * ny + 1);
    path.push_back({nx, ny});
  }
  set_tiles(s);
  finish(s);
  return s;
}

// The naive reference: every pixel is its own queue entry, with a visited flag per pixel.
void naive_fill(Plane& plane, const Rect& clip, int x0, int y0, const TileColours& colours) {
  std::vector<uint8_t> visited(static_cast<size_t>(plane.width * plane.height), 0);
  std::vector<std::pair<int, int>> queue = {{x0, y0}};
  visited[static_cast<size_t>(y0 * plane.width + x0)] = 1;
  for (size_t head = 0; head < queue.size(); ++head) {
    const auto [x, y] = queue[head];
    plane.at(x, y) = colours[y % kTileRows][x % 8];
    const std::array<std::pair<int, int>, 4> around = {
        {{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}}};
    for (const auto& [nx, ny] : around) {
      if (!clip.contains(nx, ny)) continue;
      uint8_t& seen = visited[static_cast<size_t>(ny * plane.width + nx)];
      if (seen || plane.at(nx, ny) == kBorder) continue;
      seen = 1;
      queue.push_back({nx, ny});
    }
  }
}

// The plain reference: as many pixels written in the tile's colours, row after row of the clip,
// one pixel at a time.
void plain_loop(Plane& plane, const Rect& clip, long long count, const TileColours& colours) {
  const int width = clip.right - clip.left + 1;
  for (int y = clip.top; count > 0 && y <= clip.bottom; ++y) {
    const std::array<uint8_t, 8>& row = colours[y % kTileRows];
    uint8_t* line = &plane.at(0, y);
    const int end = clip.left + static_cast<int>(std::min<long long>(count, width));
    for (int x = clip.left; x < end; ++x) line[x] = row[x % 8];
    count -= end - clip.left;
  }
}

enum class Method { fill, naive, plain };

// The figures mean something only if the fill and the naive fill paint the whole area alike.
bool paints_whole_area(const Scene& s) {
  std::vector<uint8_t> expected = s.pixels, ours = s.pixels, naive = s.pixels;
  for (int y = s.clip.top; y <= s.clip.bottom; ++y)
    for (int x = s.clip.left; x <= s.clip.right; ++x) {
      uint8_t& p = expected[static_cast<size_t>(y * s.width + x)];
      if (p != kBorder) p = s.colours[0][y % kTileRows][x % 8];
    }
  Plane our_plane{ours.data(), s.width, s.height}, naive_plane{naive.data(), s.width, s.height};
  vx::gfx::paint_tile(our_plane, s.clip, s.x, s.y, s.tiles[0], vx::gfx::TileLayout::planes4,
                      kBorder);
  naive_fill(naive_plane, s.clip, s.x, s.y, s.colours[0]);
  return ours == expected && naive == expected;
}

void run(benchmark::State& state, const Scene& scene, Method method) {
  std::vector<uint8_t> pixels = scene.pixels;
  Plane plane{pixels.data(), scene.width, scene.height};
  int which = 0;
  for (auto _ : state) {
    switch (method) {
      case Method::fill:
        vx::gfx::paint_tile(plane, scene.clip, scene.x, scene.y, scene.tiles[which],
                            vx::gfx::TileLayout::planes4, kBorder);
        break;
      case Method::naive:
        naive_fill(plane, scene.clip, scene.x, scene.y, scene.colours[which]);
        break;
      case Method::plain:
        plain_loop(plane, scene.clip, scene.area_px, scene.colours[which]);
        break;
    }
    benchmark::ClobberMemory();
    which ^= 1;
  }
  state.counters[kRate] = benchmark::Counter(
      static_cast<double>(scene.area_px) * static_cast<double>(state.iterations()),
      benchmark::Counter::kIsRate);
}

// The console report, keeping each benchmark's rate for the ratios printed at the end.
class RateReporter : public benchmark::ConsoleReporter {
 public:
  // In colour on a terminal only, so that redirected figures stay plain text.
  RateReporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular) {}

  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs) {
      const bool usable = r.run_type == Run::RT_Iteration || r.aggregate_name == "median";
      if (!r.error_occurred && usable && r.counters.count(kRate))
        rates_[r.run_name.function_name] = r.counters.at(kRate).value;
    }
    ConsoleReporter::ReportRuns(runs);
  }
  double rate(const std::string& name) const {
    const auto it = rates_.find(name);
    return it == rates_.end() ? 0 : it->second;
  }

 private:
  std::map<std::string, double> rates_;
};

const char* method_name(Method m) {
  switch (m) {
    case Method::fill:
      return "fill";
    case Method::naive:
      return "naive";
    case Method::plain:
      return "plain_loop";
  }
  return "";
}

std::string bench_name(const Scene& s, Method m) {
  return std::string(method_name(m)) + "/" + s.name;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<Scene> scenes = {full_screen(), mode8_preview(), maze()};
  for (const Scene& scene : scenes)
    if (!paints_whole_area(scene)) {
      std::fprintf(stderr, "bench_graphics: the fills do not paint the whole %s\n",
                   scene.name.c_str());
      return 1;
    }
  for (const Scene& scene : scenes)
    for (Method method : {Method::fill, Method::naive, Method::plain})
      benchmark::RegisterBenchmark(bench_name(scene, method).c_str(), [&scene, method](
                                                                          benchmark::State& state) {
        run(state, scene, method);
      })->Unit(benchmark::kMicrosecond);

  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RateReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();

  std::printf("\n%-14s %10s %14s %14s %14s %10s %12s\n", "scene", "pixels", "fill Mpx/s",
              "naive Mpx/s", "plain Mpx/s", "x naive", "x plain");
  for (const Scene& s : scenes) {
    const double fill = reporter.rate(bench_name(s, Method::fill));
    const double naive = reporter.rate(bench_name(s, Method::naive));
    const double plain = reporter.rate(bench_name(s, Method::plain));
    if (fill == 0 || naive == 0 || plain == 0) continue;  // filtered out of this run
    std::printf("%-14s %10lld %14.1f %14.1f %14.1f %9.1fx %11.2fx\n", s.name.c_str(), s.area_px,
                fill / 1e6, naive / 1e6, plain / 1e6, fill / naive, fill / plain);
  }
  const Scene& full = scenes.front();
  const double fill = reporter.rate(bench_name(full, Method::fill));
  const double naive = reporter.rate(bench_name(full, Method::naive));
  const double plain = reporter.rate(bench_name(full, Method::plain));
  if (fill > 0 && naive > 0 && plain > 0) {
    const bool met = fill >= 20 * naive && fill * 4 >= plain;
    std::printf(
        "\nfull-screen fill: %.1f times the naive fill (target 20), plain loop %.2f times as "
        "fast (target at most 4): target %s\n",
        fill / naive, plain / fill, met ? "met" : "NOT met");
  }
  return 0;
}
