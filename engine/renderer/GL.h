// The one place that includes the GLES 2.0 headers. Blend factors live in
// BlendFunc.h, which needs no GL.
#pragma once
#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>

#include "engine/renderer/BlendFunc.h"
