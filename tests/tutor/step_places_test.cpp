// The places that the steps of the Tutor's tables carry: the address an error raised by the step's
// Console operation names.

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "common/run_error.hpp"
#include "tutor/exercise_layout.hpp"
#include "tutor/farewell.hpp"
#include "tutor/main_menu.hpp"
#include "tutor/screen.hpp"
#include "tutor/step.hpp"
#include "tutor/title_block.hpp"

namespace tivora {
namespace {

// One step of a table, and the text of its source line that tells it, where it writes one.
struct TableStep {
  std::string name;
  Where where;
  std::string_view text{};
};

void add_table(std::vector<TableStep>& steps, const char* table, std::span<const Step> rows) {
  for (std::size_t i = 0; i < rows.size(); ++i) {
    steps.push_back({std::string(table) + " step " + std::to_string(i + 1), rows[i].where});
  }
}

void add_prompt(std::vector<TableStep>& steps, const std::string& name, const NumberPrompt& prompt) {
  steps.push_back({name + " place", prompt.place.where});
  steps.push_back({name, prompt.prompt.where, prompt.prompt.text});
}

// Every step of every table, the steps of each exercise's layout included.
std::vector<TableStep> every_table_step() {
  std::vector<TableStep> steps;
  add_table(steps, "title block", title_block_table());
  add_table(steps, "menu", main_menu_table());
  add_table(steps, "farewell", farewell_table());
  for (char letter = 'A'; letter <= 'G'; ++letter) {
    const auto exercise = static_cast<Screen>(static_cast<int>(Screen::exercise_a) + (letter - 'A'));
    const ExerciseLayout& layout = exercise_layout(exercise);
    const std::string name = std::string("exercise ") + letter;
    add_prompt(steps, name + " first prompt", layout.first);
    if (layout.second) add_prompt(steps, name + " second prompt", *layout.second);
    steps.push_back({name + " result place", layout.result.where});
    for (std::size_t i = 0; i < layout.items.size(); ++i) {
      const ResultItem& item = layout.items[i];
      steps.push_back({name + " result item " + std::to_string(i + 1), item.where,
                       item.kind == ResultItem::Kind::text ? item.text : std::string_view{}});
    }
    if (const auto& line_end = layout.line_end_after_result) {
      steps.push_back({name + " line end after the result", *line_end});
    }
    steps.push_back({name + " question place", layout.question.place.where});
    steps.push_back({name + " question", layout.question.question.where, layout.question.question.text});
    steps.push_back({name + " echo", layout.question.echo.where});
    if (const auto& line_end = layout.line_end_after_answer) {
      steps.push_back({name + " line end after the answer", *line_end});
    }
  }
  return steps;
}

// Line `number` of the source file at `path` (as the compiler named it), counted from 1.
std::string source_line(std::string_view path, unsigned number) {
  const std::size_t below = path.rfind("/src/");
  const std::string_view tail = path.substr(below == std::string_view::npos ? 0 : below);
  std::ifstream in(std::string(TIVORA_SOURCE_DIR) + std::string(tail));
  std::string line;
  for (unsigned at = 1; std::getline(in, line); ++at) {
    if (at == number) return line;
  }
  return {};
}

TEST(StepPlaces, EveryStepOfTheTablesNamesALineOfItsOwn) {
  const std::vector<TableStep> steps = every_table_step();
  ASSERT_FALSE(steps.empty());
  std::map<std::tuple<std::uint16_t, std::uint16_t>, std::string> named;
  for (const TableStep& step : steps) {
    SCOPED_TRACE(step.name);
    const std::string_view file = step.where.file;
    // The place is the table's line, not a line inside the step machinery that runs it.
    EXPECT_EQ(file.find("tutor/step."), std::string_view::npos) << file;
    EXPECT_EQ(file.find("tutor/exercise."), std::string_view::npos) << file;
    EXPECT_NE(file.find("/src/tutor/"), std::string_view::npos) << file;
    const CodeAddress address = code_address_of(step.where);
    const auto [earlier, added] = named.emplace(std::tuple(address.segment, address.offset), step.name);
    EXPECT_TRUE(added) << "shares line " << step.where.line << " of " << file << " with " << earlier->second;
    // A step that writes a text stands on the line that holds that text.
    if (!step.text.empty()) {
      const std::string line = source_line(file, step.where.line);
      EXPECT_NE(line.find("\"" + std::string(step.text) + "\""), std::string::npos)
          << "line " << step.where.line << ": " << line;
    }
  }
}

}  // namespace
}  // namespace tivora
