# Sourced by the web build scripts: the environment Debian's emscripten needs.
# Its JavaScript tools import modules (acorn) installed in Debian's Node module
# folder, which a node from elsewhere on PATH does not search; its Python
# scripts expect the system Python, not another one found first on PATH.
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"
export EMSDK_PYTHON=/usr/bin/python3
