// A Value is anything the program prints or writes: a single cell, or a list
// or tuple of values nested to any depth. Records turn themselves into Values
// so that one rendering module decides how every one of them looks.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/cell_value.h"

namespace tessivane {

class Value {
 public:
  enum class Shape { kCell, kList, kTuple };

  Value(CellValue cell) : cell_(std::move(cell)) {}
  Value(const char* text) : cell_(text) {}
  Value(std::string text) : cell_(std::move(text)) {}
  Value(std::int64_t number) : cell_(CellValue::integer(number)) {}
  Value(int number) : cell_(CellValue::integer(number)) {}
  Value(std::size_t number) : cell_(CellValue::integer(static_cast<std::int64_t>(number))) {}
  Value(double number) : cell_(CellValue::real(number)) {}

  static Value list(std::vector<Value> items) { return Value(Shape::kList, std::move(items)); }
  static Value tuple(std::vector<Value> items) { return Value(Shape::kTuple, std::move(items)); }
  static Value boolean(bool b) { return Value(CellValue::boolean(b)); }

  Shape shape() const { return shape_; }
  const CellValue& cell() const { return cell_; }
  const std::vector<Value>& items() const { return items_; }

 private:
  Value(Shape shape, std::vector<Value> items) : shape_(shape), items_(std::move(items)) {}

  Shape shape_ = Shape::kCell;
  CellValue cell_;
  std::vector<Value> items_;
};

}  // namespace tessivane
