// The root of the program's exceptions: every failure carries a UTF-8 message.
#pragma once

#include <exception>
#include <string>
#include <utility>

class Exception : public std::exception {
public:
  Exception() = default;
  explicit Exception(std::string message) : FMessage(std::move(message)) {}
  const std::string& Message() const noexcept { return FMessage; }
  const char* what() const noexcept override { return FMessage.c_str(); }

private:
  std::string FMessage;
};

// Declares an exception class derived from `base` with the two constructors of Exception.
#define TVX_DECLARE_EXCEPTION(name, base)                                                                              \
  class name : public base {                                                                                           \
  public:                                                                                                              \
    using base::base;                                                                                                  \
  };

// A support layer that could not start ("Cannot initialize zktext.dll.").
TVX_DECLARE_EXCEPTION(EInitError, Exception)
