#!/usr/bin/env bash
# Builds a home folder with what AI tools leave behind, for timing the AI clutter scan beside
# du: web-engine caches, logs, old versions, sessions, generated files and models, with hidden
# files, hard links and the links a model hub keeps. SCALE multiplies the file counts: the
# default gives about 48,000 entries, SCALE=3 about 141,000.
#   bench/make-ai-home.sh [home]     (home defaults to /tmp/corvane-bench-ai-home)
# du over the same places as the scan:
#   corvane-bench-aiclutter --list HOME | head -n -1 | tr '\n' '\0' > places
#   du -s -l -c -B1 --files0-from=places
set -euo pipefail

home=${1:-/tmp/corvane-bench-ai-home}
scale=${SCALE:-1}

if [[ -e $home ]]; then
  echo "$home already exists; remove it or name another folder" >&2
  exit 1
fi

# Contents of varied sizes, written by the shell itself so no process starts per file.
writeFiles() {
  local dir=$1 prefix=$2 count=$3 i
  mkdir -p "$dir"
  for ((i = 0; i < count * scale; i++)); do
    printf '%*s' $(((i * 7919) % 6000 + 1)) '' >"$dir/$prefix$i"
  done
}

# A tree of `folders` folders of `files` files each below dir.
writeTree() {
  local dir=$1 folders=$2 files=$3 f
  for ((f = 0; f < folders; f++)); do
    writeFiles "$dir/f$f" "data_" "$files"
  done
}

old=202401010000
uuid() { printf '%08x-0000-4000-8000-%012x' "$1" "$2"; }

support="$home/Library/Application Support"
for app in Claude Cursor Codex Antigravity Windsurf; do
  writeTree "$support/$app/Cache/Cache_Data" 4 400
  writeTree "$support/$app/Code Cache/js" 4 300
  writeFiles "$support/$app/GPUCache" "data_" 60
  writeTree "$support/$app/Default/Service Worker/CacheStorage" 3 200
  writeFiles "$support/$app/logs" "main.log." 40
done
ln "$support/Claude/GPUCache/data_1" "$support/Claude/GPUCache/hard-link"
writeTree "$home/Library/Caches/com.anthropic.claudefordesktop" 2 300
writeFiles "$home/Library/Logs/Claude" "mcp.log." 200
for version in 2.0.10 2.0.11 2.0.9 2.1.0; do
  writeTree "$support/Claude/claude-code/$version/node_modules" 6 150
done
writeTree "$home/Library/Caches/claude-cli-nodejs" 4 300
writeTree "$home/Library/Caches/com.openai.chat" 4 400

# Claude Code projects: transcripts and session folders, most of them old.
for ((p = 0; p < 20; p++)); do
  project="$home/.claude/projects/-Users-me-Code-project$p"
  mkdir -p "$project"
  for ((s = 0; s < 30; s++)); do
    printf '%*s' 5000 '' >"$project/$(uuid "$p" "$s").jsonl"
    writeFiles "$project/$(uuid "$p" "$s")" "tool-result-" 8
  done
  find "$project" -mindepth 1 -exec touch -t $old {} +
  touch "$project/$(uuid "$p" 0).jsonl" # one session still going
done
writeTree "$home/.claude/file-history" 200 10
find "$home/.claude/file-history" -mindepth 1 -maxdepth 1 -exec touch -t $old {} +

# Codex: caches, logs, session days and generated images.
writeTree "$home/.codex/cache" 4 300
writeFiles "$home/.codex/log" "codex-tui.log." 100
for month in 01 02 03; do
  for day in 01 05 09 13 17 21 25; do
    writeFiles "$home/.codex/sessions/2024/$month/$day" "rollout-" 30
  done
done
writeFiles "$home/.codex/generated_images" "image-" 800
find "$home/.codex/generated_images" -mindepth 1 -exec touch -t $old {} +

# Gemini conversations.
for place in antigravity antigravity-ide antigravity-backup; do
  writeFiles "$home/.gemini/$place/conversations" "conversation-" 300
  find "$home/.gemini/$place/conversations" -mindepth 1 -exec touch -t $old {} +
done

# Local models: Ollama blobs, LM Studio publishers (the second root a link to the first),
# and hub folders whose snapshots link to their blobs.
writeFiles "$home/.ollama/models/blobs" "sha256-" 2000
writeTree "$home/.ollama/models/manifests" 4 50
writeFiles "$home/.ollama/logs" "server.log." 50
for publisher in lmstudio-community bartowski; do
  for model in qwen llama mistral; do
    writeFiles "$home/.lmstudio/models/$publisher/$model" "part-" 400
  done
done
mkdir -p "$home/.cache"
ln -s ../.lmstudio "$home/.cache/lm-studio"
for model in org--alpha org--beta other--gamma; do
  hub="$home/.cache/huggingface/hub/models--$model"
  writeFiles "$hub/blobs" "blob-" 2000
  mkdir -p "$hub/snapshots/main"
  for ((i = 0; i < 2000 * scale; i += 10)); do
    ln -s "../../blobs/blob-$i" "$hub/snapshots/main/file-$i"
  done
done

echo "entries: $(find "$home" -mindepth 1 | wc -l)"
