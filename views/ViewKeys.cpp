#include "views/ViewKeys.h"

#include "views/Program.h"

void ViewKeyDown(Program& program, int key_code, int shift) {
  (void)key_code;
  (void)shift;
  program.UpdateAngle();
}

void ToggleFunction(Program& program, int n) { (void)program; (void)n; }
