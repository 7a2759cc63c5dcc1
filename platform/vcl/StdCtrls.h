// The standard controls: push button, check box, edit and label.
#pragma once

#include "platform/vcl/StdButton.h"
#include "platform/vcl/StdCheckBox.h"
#include "platform/vcl/StdEdit.h"
#include "platform/vcl/StdLabel.h"
