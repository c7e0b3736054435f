#pragma once
// The Tutor's whole program state: one instance, owned by run_tutor for the life of the process.

#include <string>

namespace tivora {

struct TutorState {
  std::string MenuChoice;   // the menu's key as read, then upper-cased
  double Fahrenheit = 0.0;  // exercise A's input
  double Celsius = 0.0;     // exercise A's result
  double OperandX = 0.0;    // the first (or only) number of exercises B to G
  double OperandY = 0.0;    // the second number of exercises D to G
  std::string AnswerA;      // the continuation answers of exercises A to G
  std::string AnswerB;
  std::string AnswerC;
  std::string AnswerD;
  std::string AnswerE;
  std::string AnswerF;
  std::string AnswerG;
};

}  // namespace tivora
