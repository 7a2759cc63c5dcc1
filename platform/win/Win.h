// The window system in one include.
#pragma once

#include "platform/win/Clock.h"
#include "platform/win/Codes.h"
#include "platform/win/Desktop.h"
#include "platform/win/Input.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/Messages.h"
#include "platform/win/Metrics.h"
#include "platform/win/NonClient.h"
#include "platform/win/Paint.h"
#include "platform/win/ScrollBars.h"
#include "platform/win/SizeMoveLoop.h"
#include "platform/win/Styles.h"
#include "platform/win/SystemClasses.h"
#include "platform/win/WinTypes.h"
#include "platform/win/Window.h"
