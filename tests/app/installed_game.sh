#!/usr/bin/env bash
# Installs the build into a folder of its own, checks the desktop files landed where desktops
# look for them, and starts the installed game from another working folder: it must play from
# the installed content, not from the source tree.   installed_game.sh BUILD_DIR PREFIX
set -u
build=$1 prefix=$2
rm -rf "$prefix"
cmake --install "$build" --prefix "$prefix" >/dev/null || { echo "cmake --install failed"; exit 1; }
for f in bin/leafrunner share/leafrunner/content/scenes/index.json share/leafrunner/content/settings/input.json \
         share/applications/org.leafrunner.Leafrunner.desktop share/metainfo/org.leafrunner.Leafrunner.metainfo.xml \
         share/icons/hicolor/scalable/apps/org.leafrunner.Leafrunner.svg; do
  [ -e "$prefix/$f" ] || { echo "not installed: $f"; exit 1; }
done
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$prefix/share/applications/org.leafrunner.Leafrunner.desktop" || exit 1
fi
if command -v appstreamcli >/dev/null; then
  appstreamcli validate --no-net "$prefix/share/metainfo/org.leafrunner.Leafrunner.metainfo.xml" >/dev/null || {
    appstreamcli validate --no-net "$prefix/share/metainfo/org.leafrunner.Leafrunner.metainfo.xml"; exit 1; }
fi
cd /
out=$(PATH="$prefix/bin:$PATH" leafrunner --headless --frames 3 --verbose --data-dir "$prefix/data" 2>&1)
status=$?
if [ "$status" != 0 ]; then echo "the installed game exited $status:"; echo "$out"; exit 1; fi
case "$out" in
  *"content from $prefix/bin/../share/leafrunner/content"*|*"content from $prefix/share/leafrunner/content"*) ;;
  *) echo "the installed game did not play from its installed content:"; echo "$out" | head -5; exit 1 ;;
esac
case "$out" in
  *"headless run ended after 3 frames in scene Title"*) ;;
  *) echo "the installed game did not reach its title:"; echo "$out" | tail -5; exit 1 ;;
esac
echo "installed game ok"
