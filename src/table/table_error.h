#pragma once
// The hard failures of reading a config table. Each one ends the whole load and propagates
// to whoever started it.

#include <stdexcept>
#include <string>

namespace tabfile {

class TableError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A read would cross the bound of the struct (or file) being read.
class OutOfStructBound : public TableError {
 public:
  OutOfStructBound() : TableError("Out of struct bound") {}
};

// A read would go past the end of the underlying data (possible through a struct length that
// points beyond it).
class EndOfData : public TableError {
 public:
  using TableError::TableError;
};

// A stored value that can never be valid, such as a negative byte length.
class InvalidArgument : public TableError {
 public:
  using TableError::TableError;
};

// The config-table asset is not in the resource store.
class MissingAsset : public TableError {
 public:
  using TableError::TableError;
};

}  // namespace tabfile
