#!/usr/bin/env node
// Checks the game's model files with the glTF validator: every .glb and .gltf under the folders given
// (default: assets/models). An error in any file fails the run; warnings and hints are printed.
//
//   node tools/gltf-validate/validate.js [DIR_OR_FILE ...]
'use strict';

const fs = require('fs');
const path = require('path');
const validator = require('gltf-validator');

const root = path.resolve(__dirname, '..', '..');
const MAX_SHOWN = 20;

function modelFiles(targets) {
  const out = [];
  for (const t of targets) {
    const p = path.resolve(t);
    if (!fs.existsSync(p)) throw new Error(`${t}: no such file or folder`);
    if (fs.statSync(p).isDirectory()) {
      for (const name of fs.readdirSync(p).sort()) {
        const full = path.join(p, name);
        if (fs.statSync(full).isDirectory()) out.push(...modelFiles([full]));
        else if (/\.(glb|gltf)$/i.test(name)) out.push(full);
      }
    } else {
      out.push(p);
    }
  }
  return out;
}

async function check(file) {
  const bytes = new Uint8Array(fs.readFileSync(file));
  const dir = path.dirname(file);
  return validator.validateBytes(bytes, {
    uri: path.basename(file),
    maxIssues: 0,
    // A .gltf names its buffers and images beside it; nothing outside the model's folder is read.
    externalResourceFunction: (uri) => {
      const target = path.resolve(dir, decodeURIComponent(uri));
      if (path.relative(dir, target).startsWith('..')) {
        return Promise.reject(new Error(`${uri}: outside the model's folder`));
      }
      return fs.promises.readFile(target).then((b) => new Uint8Array(b));
    },
  });
}

async function main() {
  const args = process.argv.slice(2);
  const files = modelFiles(args.length ? args : [path.join(root, 'assets', 'models')]);
  if (files.length === 0) {
    console.error('gltf-validate: no .glb or .gltf file found');
    return 2;
  }
  let failed = 0;
  for (const file of files) {
    const name = path.relative(root, file);
    let report;
    try {
      report = await check(file);
    } catch (e) {
      console.log(`FAIL ${name}: ${e.message || e}`);
      failed++;
      continue;
    }
    const { numErrors, numWarnings, numInfos, messages } = report.issues;
    const status = numErrors > 0 ? 'FAIL' : 'ok';
    console.log(`${status} ${name}: ${numErrors} errors, ${numWarnings} warnings, ${numInfos} infos`);
    const shown = messages.filter((m) => m.severity <= 1).slice(0, MAX_SHOWN);
    for (const m of shown) {
      const kind = m.severity === 0 ? 'error' : 'warning';
      console.log(`  ${kind} ${m.code} at ${m.pointer || m.offset || '/'}: ${m.message}`);
    }
    if (numErrors > 0) failed++;
  }
  console.log(`gltf-validate: ${files.length - failed} passed, ${failed} failed`);
  return failed ? 1 : 0;
}

main().then(
  (code) => process.exit(code),
  (e) => {
    console.error(`gltf-validate: ${e.message || e}`);
    process.exit(2);
  });
