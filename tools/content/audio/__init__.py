"""Every sound of the pack under "Sound/": voice lines, effects and the three
background tunes, each written as a small mono MP3.

The sounds are made by command-line tools (espeak-ng for the voice, sox for
synthesis, lame for encoding), run in parallel threads; every job writes its
own file, so the order in which they finish does not change any byte.
"""

import concurrent.futures
import os
import tempfile

from . import effects, music, tools, voices


def all_jobs():
    """(relative path, builder) for every sound; builder(wav_path, work_dir)."""
    jobs = []
    jobs += voices.jobs()
    jobs += effects.jobs()
    jobs += music.jobs()
    paths = [p for p, _ in jobs]
    assert len(paths) == len(set(paths)), "a sound path is made twice"
    return sorted(jobs)


def generate(out_dir):
    jobs = all_jobs()
    with tempfile.TemporaryDirectory(prefix="salon-sound-") as tmp:
        def run(index_job):
            index, (rel, build) = index_job
            work = os.path.join(tmp, str(index))
            os.mkdir(work)
            wav = os.path.join(work, "out.wav")
            build(wav, work)
            bitrate = music.BITRATE if rel.startswith("Sound/BG/") else tools.BITRATE
            tools.encode_mp3(wav, out_dir / rel, bitrate)

        workers = max(2, os.cpu_count() or 2)
        with concurrent.futures.ThreadPoolExecutor(max_workers=workers) as pool:
            # list() re-raises the first failure of any job.
            list(pool.map(run, enumerate(jobs)))
