"""Everything of the pack that is not a model: UI pictures, backgrounds, the
loading scene, the model-selection pictures and the eight layouts."""

from . import common


def generate(out_dir):
    common.generate(out_dir)
    for name in ("backgrounds", "loading", "selection", "layouts"):
        try:
            module = __import__(__name__ + "." + name, fromlist=["generate"])
        except ModuleNotFoundError as err:
            if err.name == __name__ + "." + name:
                continue
            raise
        module.generate(out_dir)
