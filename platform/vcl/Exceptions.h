// The exception classes of the class library. Message texts are the
// platform's own; callers match on the class, users read the text.
#pragma once

#include <stdexcept>
#include <string>

namespace vcl {

// The class library's base exception.
class Exception : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A silent exception: ends an operation without being reported as an error.
class EAbort : public Exception {
 public:
  EAbort() : Exception("Operation aborted") {}
  using Exception::Exception;
};

// Conversions: "'%s' is not a valid integer value", and the assignment error
// "Cannot assign a %s to a %s".
class EConvertError : public Exception {
 public:
  using Exception::Exception;
};

// Raised when a stream ends before the bytes a reader asked for.
class EReadError : public Exception {
 public:
  EReadError() : Exception("Stream read error") {}
  using Exception::Exception;
};

class EWriteError : public Exception {
 public:
  EWriteError() : Exception("Stream write error") {}
  using Exception::Exception;
};

// A file that cannot be opened ("Cannot open file \"%s\". %s") or created.
class EFOpenError : public Exception {
 public:
  using Exception::Exception;
};

class EFCreateError : public Exception {
 public:
  using Exception::Exception;
};

// A resource missing from the program's table: "Resource %s not found".
class EResNotFound : public Exception {
 public:
  using Exception::Exception;
};

// Component names and ownership: "A component named %s already exists",
// "'%s' is not a valid component name".
class EComponentError : public Exception {
 public:
  using Exception::Exception;
};

// String lists: "List index out of bounds (%d)", "Operation not allowed on
// sorted list", "String list does not allow duplicates".
class EStringListError : public Exception {
 public:
  using Exception::Exception;
};

// A class name missing from the registry: "Class %s not found".
class EClassNotFound : public Exception {
 public:
  using Exception::Exception;
};

}  // namespace vcl
