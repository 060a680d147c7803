#!/usr/bin/env bash
# Every text of the game's layouts and of the cabin's scene is at least 24 units tall and stands
# out from what it is drawn on by a contrast of at least 4.5:1 (tools/ux/check_text.py).
ROOT="$(cd "$(dirname "$0")/../.." && pwd)"
python3 "$ROOT/tools/ux/check_text.py" "$ROOT/assets" || { echo "FAIL: texts that cannot be read well"; exit 1; }
# The check itself finds what it looks for: a layout with a small, pale text fails it.
FAKE=$(mktemp -d)
trap 'rm -rf "$FAKE"' EXIT
mkdir -p "$FAKE/prefab" "$FAKE/scenes"
cat >"$FAKE/prefab/Pale.json" <<'JSON'
{"name": "Pale", "components": [{"type": "RectTransform", "stretch": true}, {"type": "Image", "color": "#e8e4dc"}],
 "children": [{"name": "Label", "components": [{"type": "RectTransform", "stretch": true},
   {"type": "Text", "text": "説明", "fontSize": 18, "color": "#c8c8c8"}]}]}
JSON
echo '{"name": "ZN_Novel", "components": []}' >"$FAKE/scenes/ZN_Novel.json"
OUT=$(python3 "$ROOT/tools/ux/check_text.py" "$FAKE" 2>/dev/null) && { echo "FAIL: the check passed a pale small text"; exit 1; }
printf '%s' "$OUT" | grep -q "size 18" || { echo "FAIL: the small size was not named: $OUT"; exit 1; }
printf '%s' "$OUT" | grep -q "contrast" || { echo "FAIL: the weak contrast was not named: $OUT"; exit 1; }
exit 0
