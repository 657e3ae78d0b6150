// The inline-first vector behind dictionaries, fields and extended data: it must behave as a
// std::vector whether its elements sit inline or have moved to the heap. Elements own heap
// memory, so a lost or doubled element shows under the sanitizer build.
#include "standin_smallvector.h"
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

namespace {
using Text = std::string;

template <size_t N>
void expectSame(const standin::SmallVector<Text, N>& v, const std::vector<Text>& model) {
  ASSERT_EQ(v.size(), model.size());
  EXPECT_TRUE(std::equal(v.begin(), v.end(), model.begin()));
}

// Many edits in a repeatable order, checked against std::vector after each one, across the
// inline capacity and back.
template <size_t N>
void editLikeVector(unsigned seed) {
  standin::SmallVector<Text, N> v;
  std::vector<Text> model;
  std::mt19937 random(seed);
  for (int step = 0; step < 400; ++step) {
    const Text item = "element number " + std::to_string(step);  // longer than the short-string buffer
    const size_t at = model.empty() ? 0 : random() % (model.size() + 1);
    switch (random() % 6) {
      case 0:
      case 1:
        v.push_back(item);
        model.push_back(item);
        break;
      case 2:
        v.insert(v.begin() + at, item);
        model.insert(model.begin() + static_cast<std::ptrdiff_t>(at), item);
        break;
      case 3:
        if (at < model.size()) {
          v.erase(v.begin() + at);
          model.erase(model.begin() + static_cast<std::ptrdiff_t>(at));
        }
        break;
      case 4:
        if (!model.empty()) {
          v.pop_back();
          model.pop_back();
        }
        break;
      default:
        if (random() % 8 == 0) {
          v.clear();
          model.clear();
        }
    }
    expectSame(v, model);
  }
}

TEST(SmallVector, EditsMatchStdVectorInlineAndOnTheHeap) {
  for (unsigned seed : {1u, 2u, 3u}) {
    editLikeVector<1>(seed);
    editLikeVector<3>(seed);
  }
}

TEST(SmallVector, CopiesAndMovesKeepEveryElementFromEitherStorage) {
  for (size_t count : {0u, 1u, 2u, 5u}) {  // empty, inline, just past inline, well past
    SCOPED_TRACE(count);
    std::vector<Text> model;
    standin::SmallVector<Text, 1> source;
    for (size_t i = 0; i < count; ++i) {
      model.push_back("long enough to live on the heap " + std::to_string(i));
      source.push_back(model.back());
    }
    standin::SmallVector<Text, 1> copy(source);
    expectSame(copy, model);
    expectSame(source, model);

    standin::SmallVector<Text, 1> moved(std::move(source));
    expectSame(moved, model);
    EXPECT_TRUE(source.empty());  // NOLINT(bugprone-use-after-move): a moved-from list is empty
    source.push_back("usable again");
    EXPECT_EQ(source.size(), 1u);

    standin::SmallVector<Text, 1> assigned;
    assigned.push_back("replaced");
    assigned = moved;
    expectSame(assigned, model);
    assigned = std::move(moved);
    expectSame(assigned, model);
    const standin::SmallVector<Text, 1>& same = assigned;
    assigned = same;
    expectSame(assigned, model);
  }
}

TEST(SmallVector, AnElementAddedFromTheListItselfSurvivesTheMoveToTheHeap) {
  standin::SmallVector<Text, 1> v;
  v.push_back("the first element, long enough to own memory");
  v.push_back(v.front());  // the list grows while the argument still points into it
  v.emplace_back(v[1]);
  ASSERT_EQ(v.size(), 3u);
  EXPECT_EQ(v[2], v[0]);
  EXPECT_EQ(v[1], v[0]);
}
}  // namespace
