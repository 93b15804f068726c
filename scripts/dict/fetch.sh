#!/usr/bin/env bash
# Downloads the Debian packages the word list is made from and unpacks them
# into WORK/root. Nothing is installed: the packages are fetched with
# apt-get download and opened with dpkg-deb, so the l10n packages do not drag
# in the programs they translate.
#   usage: fetch.sh WORK
set -euo pipefail
work=${1:?usage: fetch.sh WORK}
mkdir -p "$work/debs" "$work/root"
work=$(cd "$work" && pwd)
cd "$work/debs"

# Word lists: libthai-data (thbrk.tri) with libdatrie1-bin (trietool) to list
# it, and hunspell-th (th_TH.dic).
words=(libthai-data libdatrie1-bin hunspell-th)
# Thai text to count words in: translations shipped by Debian. (iso-codes
# is left out: its lists of foreign place names are not running text.)
counting=(
  firefox-esr-l10n-th thunderbird-l10n-th
  vlc-l10n libgtk-3-common libglib2.0-data dpkg apt debconf-i18n tasksel-data
  gimp-data inkscape
  gnome-shell-common evolution-common evolution-data-server-common
  nautilus-data gedit-common totem-common gnome-control-center-data
  gnome-software-common gnome-terminal-data gnome-calculator
  gnome-system-monitor file-roller libgweather-4-common
  xfce4-panel xfce4-session xfce4-settings thunar-data mousepad ristretto
  chromium-l10n evince-common rhythmbox-data shotwell-common pidgin-data
  hexchat-common filezilla-common mate-desktop-common caja-common
  pluma-common gnome-disk-utility eog epiphany-browser-data seahorse
  gnome-clocks gnome-contacts gnome-calendar gnome-boxes gnome-weather
  gnome-font-viewer gnome-initial-setup baobab simple-scan yelp
  xfce4-terminal tumbler-common libgtk-4-common synaptic
)
# Held-out text for measuring: never used to choose words.
heldout=(libreoffice-l10n-th)

if [ "$(id -u)" -eq 0 ]; then
  # apt's sandbox user cannot write here; download as root without it.
  apt_opts=(-o APT::Sandbox::User=root)
else
  apt_opts=()
fi
for p in "${words[@]}" "${counting[@]}" "${heldout[@]}"; do
  ls "${p}"_*.deb >/dev/null 2>&1 || apt-get "${apt_opts[@]}" download "$p" >/dev/null
done

# Keep every package in its own folder so that the text extractor knows which
# package a file came from (the held-out one must stay apart).
for deb in *.deb; do
  name=${deb%%_*}
  dest="$work/root/$name"
  [ -d "$dest" ] || { mkdir -p "$dest"; dpkg-deb -x "$deb" "$dest"; }
done
printf '%s\n' "${counting[@]}" > "$work/counting-packages.txt"
printf '%s\n' "${heldout[@]}" > "$work/heldout-packages.txt"
echo "fetched into $work/root"
