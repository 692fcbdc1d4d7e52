#!/usr/bin/env python3
"""A wrong dfs-paths: it ends its lines with a carriage return and a line
break (CR LF)."""
import sys

from dialogue import transcript

sys.stdout.buffer.write(transcript(sys.stdin.read()).replace("\n", "\r\n").encode())
