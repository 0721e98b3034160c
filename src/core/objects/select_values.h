// The values of a select's answer: every value text written once into one buffer, with the end
// of each value noted, read back as views over that buffer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

class TSelectValues {
public:
  // A random-access iterator over the values, each read as a view.
  class const_iterator {
  public:
    using iterator_category = std::random_access_iterator_tag;
    using value_type = std::string_view;
    using difference_type = std::ptrdiff_t;
    using pointer = void;
    using reference = std::string_view;

    const_iterator() = default;
    const_iterator(const TSelectValues* values, std::size_t index) : FValues(values), FIndex(index) {}
    std::string_view operator*() const { return (*FValues)[FIndex]; }
    std::string_view operator[](difference_type n) const { return (*FValues)[Shifted(n)]; }
    const_iterator& operator++() {
      ++FIndex;
      return *this;
    }
    const_iterator operator++(int) {
      const_iterator before = *this;
      ++FIndex;
      return before;
    }
    const_iterator& operator--() {
      --FIndex;
      return *this;
    }
    const_iterator operator--(int) {
      const_iterator before = *this;
      --FIndex;
      return before;
    }
    const_iterator& operator+=(difference_type n) {
      FIndex = Shifted(n);
      return *this;
    }
    const_iterator& operator-=(difference_type n) { return *this += -n; }
    friend const_iterator operator+(const_iterator it, difference_type n) { return it += n; }
    friend const_iterator operator+(difference_type n, const_iterator it) { return it += n; }
    friend const_iterator operator-(const_iterator it, difference_type n) { return it -= n; }
    friend difference_type operator-(const const_iterator& a, const const_iterator& b) {
      return static_cast<difference_type>(a.FIndex) - static_cast<difference_type>(b.FIndex);
    }
    friend bool operator==(const const_iterator& a, const const_iterator& b) { return a.FIndex == b.FIndex; }
    friend auto operator<=>(const const_iterator& a, const const_iterator& b) { return a.FIndex <=> b.FIndex; }

  private:
    std::size_t Shifted(difference_type n) const {
      return static_cast<std::size_t>(static_cast<difference_type>(FIndex) + n);
    }

    const TSelectValues* FValues = nullptr;
    std::size_t FIndex = 0;
  };
  using iterator = const_iterator;
  using value_type = std::string_view;
  using size_type = std::size_t;

  TSelectValues() = default;
  TSelectValues(std::initializer_list<std::string_view> values);
  // The texts of a list, each copied once into the buffer.
  TSelectValues(const std::vector<std::string>& values); // NOLINT(google-explicit-constructor)

  // Appends one value. Raises std::length_error when the buffer would pass the 4 GiB its ends
  // can note.
  void push_back(std::string_view value);
  // Appends the text the arguments make (a text, a view, a count and a character, ...).
  template <typename... Args>
  void emplace_back(Args&&... args) {
    if constexpr (std::is_constructible_v<std::string_view, Args&&...>)
      push_back(std::string_view(std::forward<Args>(args)...));
    else
      push_back(std::string(std::forward<Args>(args)...));
  }
  // Room for this many more values (and their text, when given) without moving the buffer.
  void reserve(std::size_t values, std::size_t textBytes = 0);
  void clear();

  std::size_t size() const { return FEnds.size(); }
  bool empty() const { return FEnds.empty(); }
  // The value at the index, below size().
  std::string_view operator[](std::size_t index) const {
    const uint32_t start = index == 0 ? 0 : FEnds[index - 1];
    return std::string_view(FText).substr(start, FEnds[index] - start);
  }
  // The value at the index; raises std::out_of_range at or past size().
  std::string_view at(std::size_t index) const;
  std::string_view front() const { return (*this)[0]; }
  std::string_view back() const { return (*this)[size() - 1]; }
  const_iterator begin() const { return {this, 0}; }
  const_iterator end() const { return {this, size()}; }

  // Where the value at the index starts in Text(), and its length.
  uint32_t Offset(std::size_t index) const { return index == 0 ? 0 : FEnds[index - 1]; }
  uint32_t Length(std::size_t index) const { return FEnds[index] - Offset(index); }
  // Every value's text one after another.
  std::string_view Text() const { return FText; }
  // The values as texts of their own, for callers that keep a list of texts.
  std::vector<std::string> ToStrings() const;

  // The same values in the same order: equal buffers split at the same ends.
  friend bool operator==(const TSelectValues& a, const TSelectValues& b) {
    return a.FEnds == b.FEnds && a.FText == b.FText;
  }
  friend bool operator==(const TSelectValues& a, const std::vector<std::string>& b);

private:
  std::string FText;
  std::vector<uint32_t> FEnds;
};
