// A walk that reaches records in an order other than that of their addresses waits on memory at
// each one. `read_ahead` lets a range-for walk such records while the processor is asked to start
// reading, some steps before the walk gets there, what the walk is going to read of each. The
// requests are hints only, and change no result.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <iterator>
#include <span>
#include <tuple>
#include <type_traits>
#include <utility>

namespace marlkit {

inline constexpr size_t read_ahead_distance = 8;  // steps ahead of the element in hand
inline constexpr size_t cache_line_size = 64;

// Asks for the lines of the record's first and last bytes: all of a small record.
//
// To the optimizer a request for memory has no effect, so a function that only makes requests
// looks free of effects, and it drops the calls to such a function. The empty statement, which it
// must keep, marks each request as one.
template <class Record>
requires(!std::is_pointer_v<Record>) void ask_for(const Record& record) {
  const auto* bytes = reinterpret_cast<const char*>(&record);
  __builtin_prefetch(bytes);
  __builtin_prefetch(bytes + sizeof(Record) - 1);
  asm volatile("" : : "r"(bytes));
}

// The same for the record that a pointer names, if any.
template <class Record>
void ask_for(const Record* record) {
  if (record)
    ask_for(*record);
}

// Asks for every line of a record that may span several, for a walk that reads its fields apart.
template <class Record>
void ask_for_all(const Record& record) {
  const auto* bytes = reinterpret_cast<const char*>(&record);
  for (size_t at = 0; at < sizeof(Record); at += cache_line_size)
    __builtin_prefetch(bytes + at);
  __builtin_prefetch(bytes + sizeof(Record) - 1);
  asm volatile("" : : "r"(bytes));
}

// Walks `range` in its own order. Each of `asks` is a stage of what the walk is going to read of
// an element, the first stage first: a stage is handed the element `Distance` steps further on
// than the stage after it, and the last stage the element `Distance` steps on. So a stage may ask
// for what the records that the stage before it asked for lead to, which have arrived by then.
// The walk may change the element in hand and those behind it, but not the range's order ahead.
template <size_t Distance, class Range, class... Asks>
class read_ahead_view {
  static constexpr size_t stages = sizeof...(Asks);
  static_assert(Distance > 0 && stages > 0);
  using base = decltype(std::begin(std::declval<Range&>()));
  using base_end = decltype(std::end(std::declval<Range&>()));

 public:
  read_ahead_view(Range& range, Asks... asks) : range_(range), asks_(std::move(asks)...) {}

  class iterator {
   public:
    using difference_type = std::ptrdiff_t;
    using value_type = std::iter_value_t<base>;

    iterator() = default;
    decltype(auto) operator*() const { return *at_; }
    iterator& operator++() {
      ++at_;
      ask_ahead();
      return *this;
    }
    void operator++(int) { ++*this; }
    bool operator==(const base_end& end) const { return at_ == end; }

   private:
    friend read_ahead_view;

    iterator(const read_ahead_view& view, base at, base_end end)
        : view_(&view), at_(at), end_(end) {
      for (size_t stage = 0; stage < stages; ++stage) {
        ahead_[stage] = at_;
        for (size_t steps = (stages - stage) * Distance; steps > 0 && ahead_[stage] != end_;
             --steps)
          ++ahead_[stage];
      }
      ask_ahead();
    }

    void ask_ahead() { ask_stages(std::make_index_sequence<stages>()); }
    template <size_t... Stage>
    void ask_stages(std::index_sequence<Stage...>) {
      (ask_stage<Stage>(), ...);
    }
    template <size_t Stage>
    void ask_stage() {
      if (ahead_[Stage] != end_) {
        std::get<Stage>(view_->asks_)(*ahead_[Stage]);
        ++ahead_[Stage];
      }
    }

    const read_ahead_view* view_ = nullptr;
    base at_{};
    base_end end_{};
    std::array<base, stages> ahead_{};
  };

  iterator begin() const { return iterator(*this, std::begin(range_), std::end(range_)); }
  base_end end() const { return std::end(range_); }

 private:
  Range& range_;
  std::tuple<Asks...> asks_;
};

// `for (auto& entry : read_ahead(entries, ask_name))` walks the entries, asking for the name of
// each some steps before the walk reads it.
template <size_t Distance = read_ahead_distance, class Range, class... Asks>
read_ahead_view<Distance, Range, Asks...> read_ahead(Range& range, Asks... asks) {
  return {range, std::move(asks)...};
}

// Walks `elements` in order, handing `ask_batch` each batch of `Batch` elements (the last may be
// shorter) as the walk comes to its first: for records that are best asked for many at a time, such
// as the slots of names in a hash table, where each stage of the requests can wait for the one
// before. Stages of single elements may follow, as for read_ahead.
template <size_t Batch, size_t Distance, class Element, class AskBatch, class... Asks>
class read_ahead_batches_view {
  static_assert(Batch > 0 && Distance > 0);
  static constexpr size_t stages = sizeof...(Asks);

 public:
  read_ahead_batches_view(std::span<Element> elements, AskBatch ask_batch, Asks... asks)
      : elements_(elements), ask_batch_(std::move(ask_batch)), asks_(std::move(asks)...) {}

  class iterator {
   public:
    using difference_type = std::ptrdiff_t;
    using value_type = std::remove_cv_t<Element>;

    iterator() = default;
    Element& operator*() const { return view_->elements_[at_]; }
    iterator& operator++() {
      ++at_;
      ask_ahead();
      return *this;
    }
    void operator++(int) { ++*this; }
    bool operator==(const iterator& other) const { return at_ == other.at_; }

   private:
    friend read_ahead_batches_view;

    iterator(const read_ahead_batches_view& view, size_t at) : view_(&view), at_(at) {
      ask_ahead();
    }
    void ask_ahead() {
      const std::span<Element> elements = view_->elements_;
      if (at_ >= elements.size())
        return;
      if (at_ % Batch == 0)
        view_->ask_batch_(elements.subspan(at_, std::min(Batch, elements.size() - at_)));
      ask_stages(std::make_index_sequence<stages>());
    }
    template <size_t... Stage>
    void ask_stages(std::index_sequence<Stage...>) {
      (ask_stage<Stage>(), ...);
    }
    template <size_t Stage>
    void ask_stage() {
      const size_t ahead = at_ + (stages - Stage) * Distance;
      if (ahead < view_->elements_.size())
        std::get<Stage>(view_->asks_)(view_->elements_[ahead]);
    }

    const read_ahead_batches_view* view_ = nullptr;
    size_t at_ = 0;
  };

  iterator begin() const { return iterator(*this, 0); }
  iterator end() const { return iterator(*this, elements_.size()); }

 private:
  std::span<Element> elements_;
  AskBatch ask_batch_;
  std::tuple<Asks...> asks_;
};

// `for (auto& symbol : read_ahead_batches<32>(std::span(symbols), ask_for_entries))`
template <size_t Batch, size_t Distance = read_ahead_distance, class Element, class AskBatch,
          class... Asks>
read_ahead_batches_view<Batch, Distance, Element, AskBatch, Asks...> read_ahead_batches(
    std::span<Element> elements, AskBatch ask_batch, Asks... asks) {
  return {elements, std::move(ask_batch), std::move(asks)...};
}

}  // namespace marlkit
